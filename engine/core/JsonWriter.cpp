#include "engine/core/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

double JsonWriter::Number(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Nine significant digits always round-trip a float; fewer usually do. The C locale
    // is in force (the game never changes it), so the decimal point is a point.
    char text[32];
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json& JsonWriter::Member(std::string_view key) {
    // A fresh element writer stands on null; its first member makes it an object.
    if (!node_->is_object()) *node_ = nlohmann::ordered_json::object();
    return (*node_)[std::string(key)];
}

std::string JsonWriter::Text(int indent) const {
    // Replacing bad UTF-8 instead of throwing: a broken string must not lose the save.
    return node_->dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
