// game/core/JsonField.h — reading one member of a stored record without trusting it.
//
// Stored text is outside input: a member that is missing or has the wrong type leaves
// the caller's current value (its default) in place, and nothing here throws.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::json_field {

// Integers only, within 32 bits; 3.0 or "3" are refused like any other wrong type.
inline bool ReadInt(const nlohmann::json& j, std::string_view key, int& out) {
    if (!j.is_object()) return false;
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

// Any finite number that fits a float.
inline bool ReadFloat(const nlohmann::json& j, std::string_view key, float& out) {
    if (!j.is_object()) return false;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

// The shortest decimal that reads back as the same float, so a stored 234.6f is written
// as 234.6 rather than as the double 234.60000610351562.
inline double WriteFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    for (int precision = 6; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return std::strtod(buffer, nullptr);
}

inline bool ReadBool(const nlohmann::json& j, std::string_view key, bool& out) {
    if (!j.is_object()) return false;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace game::json_field
