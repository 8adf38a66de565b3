/*
 * Reads typed values out of a JSON object and gathers readable problem lines instead of throwing.
 * A read looks its key up with Member, then passes the result to a Take function that checks type
 * and range. Refusals go through Report, which prefixes the path and appends to the list in
 * Shared. An output is written only on success, so a caller's default survives a missing or
 * refused value. A missing key is not itself a problem.
 */
#include "engine/core/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Catches only the parser's complaint, to explain a refusal. A SAX handler gets the
// error as a call, so this works where exceptions cannot be caught (the web build).
class ParseErrorCatcher final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message;

    // Returning true tells the parser to carry on, so the values before the mistake pass by
    // unrecorded.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

std::string_view Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded: break;
    }
    return "something else";
}

const nlohmann::json& NullJson() {
    // Static, so the reference handed out stays valid after the call.
    static const nlohmann::json null;
    return null;
}

// Range bounds in problem texts, without float-to-double noise (0.1, not 0.100000001).
std::string Short(float v) {
    char text[32];
    // Six significant digits: 0.1f widened to double is 0.10000000149 and prints as 0.1.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

enum class IntResult { ok, notInteger, outOfRange };

// Writes `out` only when the result is ok. The two failures are kept apart so that the caller can
// word them differently.
IntResult ToInt(const nlohmann::json& value, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Tested first because is_number_integer() is also true for unsigned values. Read as int64,
    // 18446744073709551615 would wrap to -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return IntResult::outOfRange;
        out = static_cast<int>(v);
        return IntResult::ok;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return IntResult::outOfRange;
        out = static_cast<int>(v);
        return IntResult::ok;
    }
    if (value.is_number_float()) {
        // 3.0 or 1e2 are whole numbers written another way; 2.5 is not.
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) return IntResult::notInteger;
        // Checked before the cast, since converting an out-of-range double to int is undefined.
        // 3e9 is whole but stops here; 1e2 goes on and becomes 100.
        if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) return IntResult::outOfRange;
        out = static_cast<int>(v);
        return IntResult::ok;
    }
    return IntResult::notInteger;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text) {
    auto shared = std::make_unique<Shared>();
    // The final false turns exceptions off; a syntax error yields a discarded value instead.
    shared->document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const nlohmann::json* node = nullptr;
    if (shared->document.is_discarded()) {
        ParseErrorCatcher catcher;
        // A second pass over the text, made only after a failure, to obtain the message the first
        // one cannot give.
        nlohmann::json::sax_parse(text.begin(), text.end(), &catcher);
        shared->error = "not valid JSON: " + (catcher.message.empty() ? "unreadable text" : catcher.message);
        // The document becomes null and `node` stays null, so lookups find nothing and Json()
        // returns null.
        shared->document = nullptr;
    } else if (!shared->document.is_object()) {
        shared->error = "expected a JSON object, found " + std::string(Describe(shared->document));
        shared->document = nullptr;
    } else {
        node = &shared->document;
    }
    // Taken before the move empties `shared`. Moving the unique_ptr leaves the Shared object where
    // it is, so `raw` and `node` remain valid.
    Shared* const raw = shared.get();
    JsonReader reader(raw, node, {});
    reader.owned_ = std::move(shared);
    return reader;
}

// Borrows `value`, which must outlive the reader. shared_ is initialised from owned_, so owned_
// has to be declared first in the class.
JsonReader::JsonReader(const nlohmann::json& value)
    : owned_(std::make_unique<Shared>()), shared_(owned_.get()), node_(&value) {}

const nlohmann::json& JsonReader::Json() const { return node_ ? *node_ : NullJson(); }

// Unlike Member, this reports nothing, even when the node is not an object.
bool JsonReader::Has(std::string_view key) const {
    return node_ && node_->is_object() && node_->find(key) != node_->end();
}

// Null means the key is absent or there is no object to search. A key present with the value null
// gives a real pointer, so Take reports it as "found null".
const nlohmann::json* JsonReader::Member(std::string_view key) {
    if (!node_) return nullptr;
    if (!node_->is_object()) {
        // Reported once per reader, however many keys are then asked for. The empty key makes the
        // line name the reader's own path.
        if (!reportedNotObject_) {
            reportedNotObject_ = true;
            Expected({}, "an object", *node_);
        }
        return nullptr;
    }
    const auto it = node_->find(key);
    return it != node_->end() ? &*it : nullptr;
}

// A missing key and a wrong type both return null, but the wrong type leaves a problem line.
const nlohmann::json* JsonReader::ArrayMember(std::string_view key) {
    const nlohmann::json* const member = Member(key);
    if (member && !member->is_array()) {
        Expected(key, "an array", *member);
        return nullptr;
    }
    return member;
}

// Path "a" with key "b" gives "a.b"; if either is empty, the other stands alone without a dot.
std::string JsonReader::ChildPath(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    std::string path;
    path.reserve(path_.size() + 1 + key.size());
    path.append(path_).append(".").append(key);
    return path;
}

void JsonReader::Report(std::string_view key, std::string_view text) {
    std::string where = ChildPath(key);
    if (where.empty()) where = "(top)";
    shared_->problems.push_back(where.append(": ").append(text));
}

void JsonReader::Expected(std::string_view key, std::string_view what, const nlohmann::json& found) {
    std::string text = "expected ";
    text.append(what).append(", found ").append(Describe(found));
    Report(key, text);
}

bool JsonReader::Take(const nlohmann::json* value, std::string_view key, int& out) {
    if (!value) return false;
    switch (ToInt(*value, out)) {
        case IntResult::ok: return true;
        case IntResult::outOfRange:
            Report(key, value->dump() + " is out of range for an integer");
            return false;
        case IntResult::notInteger:
            // 2.5 is a number, so the line quotes it; "5" in quotes is described as a string
            // instead.
            if (value->is_number()) {
                Report(key, "expected an integer, found " + value->dump());
            } else {
                Expected(key, "an integer", *value);
            }
            return false;
    }
    return false;
}

bool JsonReader::TakeInt(const nlohmann::json* value, std::string_view key, int& out, int min,
                         int max) {
    // The local keeps an out-of-range number from reaching `out`. Both bounds are allowed: for 0
    // to 10, 10 passes and 11 is reported.
    int v = 0;
    if (!Take(value, key, v)) return false;
    if (v < min || v > max) {
        Report(key, std::to_string(v) + " is outside " + std::to_string(min) + " to " +
                        std::to_string(max));
        return false;
    }
    out = v;
    return true;
}

bool JsonReader::Take(const nlohmann::json* value, std::string_view key, double& out) {
    if (!value) return false;
    if (!value->is_number()) {
        Expected(key, "a number", *value);
        return false;
    }
    const double v = value->get<double>();
    // A tree built in code can hold an infinity or NaN and arrive here through the borrowing
    // constructor.
    if (!std::isfinite(v)) {
        Report(key, "expected a finite number");
        return false;
    }
    out = v;
    return true;
}

bool JsonReader::Take(const nlohmann::json* value, std::string_view key, float& out) {
    double v = 0.0;
    // The double overload has already reported any failure, so nothing is added here.
    if (!Take(value, key, v)) return false;
    // JSON has no infinity, but a number beyond the float range would become one. The
    // limit is half a step past the largest float: anything below still rounds to it
    // (as the shortest text of the largest float does).
    constexpr double kFloatLimit = 0x1.ffffffp127;
    // The limit itself is refused too: as an exact tie it would round to even, which is infinity.
    if (std::fabs(v) >= kFloatLimit) {
        Report(key, value->dump() + " is too large for a float");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool JsonReader::TakeFloat(const nlohmann::json* value, std::string_view key, float& out,
                           float min, float max) {
    float v = 0.0f;
    if (!Take(value, key, v)) return false;
    // Compared as floats, so that 0.1 in the text meets a bound of 0.1f. As a double it would lie
    // just below 0.100000001 and be refused.
    if (v < min || v > max) {
        Report(key, value->dump() + " is outside " + Short(min) + " to " + Short(max));
        return false;
    }
    out = v;
    return true;
}

bool JsonReader::Take(const nlohmann::json* value, std::string_view key, bool& out) {
    if (!value) return false;
    if (!value->is_boolean()) {
        Expected(key, "true or false", *value);
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonReader::Take(const nlohmann::json* value, std::string_view key, std::string& out) {
    if (!value) return false;
    if (!value->is_string()) {
        Expected(key, "a string", *value);
        return false;
    }
    out = value->get_ref<const std::string&>();
    return true;
}

bool JsonReader::Read(std::string_view key, int& out, int min, int max) {
    // When Member returns null, TakeInt returns false silently, so a node that is not an object
    // does not produce a second line.
    return TakeInt(Member(key), key, out, min, max);
}

bool JsonReader::Read(std::string_view key, float& out, float min, float max) {
    return TakeFloat(Member(key), key, out, min, max);
}

}  // namespace engine
