/*
 * Checks a parsed JSON document against a flat list of path rules and turns each break into one
 * line of text. CheckText parses and hands over to Check, which starts at the top with an empty
 * Where; from there CheckChildren and CheckValue call each other down the tree. The Where passed
 * along carries two views of the same spot: entry and member are for the message, pattern is for
 * finding rules. Find walks a written path instead of a document and ends in the same rule lookup.
 * Rules are only read after construction, and the document is never changed.
 */
#include "game/core/ContentSchema.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Math.h"

namespace game {

namespace {

// The empty test comes first because front() on an empty view is undefined; an empty name is
// therefore no note.
bool IsNote(std::string_view key) { return !key.empty() && key.front() == '_'; }

// A rule path's parent and its last step ("foods[].minutes" → "foods[]", "minutes";
// "foods[]" → "foods", "[]").
void SplitPattern(std::string_view path, std::string_view& parent, std::string_view& key) {
    // A trailing "[]" is a step of its own and must be split off before the search for dots, or
    // "foods[].tags[]" would split at its dot and give the key "tags[]".
    if (path.size() >= 2 && path.substr(path.size() - 2) == "[]") {
        parent = path.substr(0, path.size() - 2);
        key = "[]";
        return;
    }
    const auto dot = path.rfind('.');
    const auto bracket = path.rfind(']');
    // With no dot and no bracket the whole path is the key and the parent is empty, which is how
    // "foods" becomes a member of the top object.
    if (dot == std::string_view::npos || (bracket != std::string_view::npos && bracket > dot)) {
        parent = path.substr(0, bracket == std::string_view::npos ? 0 : bracket + 1);
        key = path.substr(parent.size());
        return;
    }
    parent = path.substr(0, dot);
    key = path.substr(dot + 1);
}

// At the top there is no parent to join, so no dot is written; rule paths never start with one and
// the comparison is exact.
std::string Child(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string_view Describe(const nlohmann::json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    return "null";
}

// %g keeps six significant digits, so a limit of 30 prints as "30" and one of 1000000 as "1e+06".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A float without a fraction counts as whole: 3.0 passes, 2.5 does not.
bool IsWhole(const nlohmann::json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return true;
    if (!value.is_number_float()) return false;
    const double v = value.get<double>();
    return std::isfinite(v) && std::trunc(v) == v;
}

// The entry's name beside its position, so a message points at the line to fix.
std::string Label(const nlohmann::json& element) {
    // The first of the four keys that holds a non-empty text wins, so an entry with both "id" and
    // "name" shows its id. The from–to pair is tried only after all four fail, and an entry with
    // none of these is shown by its index alone.
    if (!element.is_object()) return {};
    for (const char* key : {"id", "key", "card", "name"}) {
        const auto it = element.find(key);
        if (it != element.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
            return " \"" + it->get<std::string>() + "\"";
        }
    }
    const auto from = element.find("from");
    const auto to = element.find("to");
    if (from != element.end() && to != element.end() && from->is_string() && to->is_string()) {
        return " \"" + from->get<std::string>() + "–" + to->get<std::string>() + "\"";
    }
    return {};
}

}  // namespace

namespace rule {

ContentRule Required(std::string path, ContentType type, double min, double max) {
    ContentRule r;
    r.path = std::move(path);
    r.type = type;
    r.min = min;
    r.max = max;
    return r;
}

// The fallback is only recorded here; checking never writes it into the document, it just accepts
// the member's absence.
ContentRule Default(std::string path, ContentType type, std::string fallback, double min, double max) {
    ContentRule r = Required(std::move(path), type, min, max);
    r.required = false;
    r.fallback = std::move(fallback);
    return r;
}

// Leaves fallback empty, so HasDefaultValue() is false, and sets no limits on the value when it is
// present.
ContentRule Absent(std::string path, ContentType type, std::string meaning) {
    ContentRule r = Required(std::move(path), type);
    r.required = false;
    r.absent = std::move(meaning);
    return r;
}

}  // namespace rule

ContentSchema::ContentSchema(std::string file, std::vector<ContentRule> rules)
    : file_(std::move(file)), rules_(std::move(rules)) {}

std::string_view ContentSchema::TypeName(ContentType type) {
    switch (type) {
        case ContentType::Object: return "an object";
        case ContentType::Array: return "a list";
        case ContentType::String: return "a text";
        case ContentType::Text: return "a text";
        case ContentType::Int: return "a whole number";
        case ContentType::Number: return "a number";
        case ContentType::Bool: return "true or false";
        case ContentType::Color: return "a colour like \"#RRGGBB\"";
    }
    return "a value";
}

// The first rule with the path wins if two share it. The pointer leads into rules_, so it must not
// outlive the schema.
const ContentRule* ContentSchema::Exact(std::string_view pattern) const {
    for (const ContentRule& r : rules_) {
        if (r.path == pattern) return &r;
    }
    return nullptr;
}

// With a rule "places.*.open", the path "places.park.open" grows the pattern "places", then
// "places.*" since no rule continues with "places.park", then "places.*.open". A named rule is
// preferred to "*" at each step.
const ContentRule* ContentSchema::Find(std::string_view concretePath) const {
    // Each step of the concrete path becomes a step of a rule path: an index "[]", a name
    // itself when some rule continues with it, else "*".
    std::string pattern;
    std::size_t i = 0;
    while (i < concretePath.size()) {
        if (concretePath[i] == '[') {
            const auto close = concretePath.find(']', i);
            // An index without its closing bracket matches nothing. What stands between the
            // brackets is not looked at.
            if (close == std::string_view::npos) return nullptr;
            pattern += "[]";
            i = close + 1;
            continue;
        }
        if (concretePath[i] == '.') ++i;
        const auto end = concretePath.find_first_of(".[", i);
        const std::string_view name = concretePath.substr(i, end == std::string_view::npos ? end : end - i);
        const std::string named = Child(pattern, name);
        bool known = false;
        // The match must end where a step ends, otherwise "food" would be taken for the start of
        // "foods[].minutes".
        for (const ContentRule& r : rules_) {
            if (r.path.compare(0, named.size(), named) == 0 &&
                (r.path.size() == named.size() || r.path[named.size()] == '.' || r.path[named.size()] == '[')) {
                known = true;
                break;
            }
        }
        if (!known && name.starts_with("_")) return nullptr;  // a note
        pattern = known ? named : Child(pattern, "*");
        i = end == std::string_view::npos ? concretePath.size() : end;
    }
    return Exact(pattern);
}

// The member part ends in a space and no colon, so the text has to read on from it, as in "is
// missing" or "should be a number".
void ContentSchema::Report(const Where& at, const std::string& text, std::vector<std::string>& problems) const {
    std::string line = file_ + ": ";
    if (!at.entry.empty()) line += at.entry + ": ";
    if (!at.member.empty()) line += "member \"" + at.member + "\" ";
    problems.push_back(line + text);
}

void ContentSchema::CheckText(std::string_view text, std::vector<std::string>& problems) const {
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // the next test catches.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    // Text that is no JSON object is the reader's to report: it says what it falls back to.
    if (doc.is_discarded() || !doc.is_object()) return;
    Check(doc, problems);
}

void ContentSchema::Check(const nlohmann::json& doc, std::vector<std::string>& problems) const {
    CheckChildren(doc, Where{}, problems);
}

// The type is settled first. A value of the wrong type gives that one problem and is left there,
// since the get calls and the descent below rely on the type being right.
void ContentSchema::CheckValue(const nlohmann::json& value, const ContentRule& rule, const Where& at,
                               std::vector<std::string>& problems) const {
    bool typeOk = false;
    switch (rule.type) {
        case ContentType::Object: typeOk = value.is_object(); break;
        case ContentType::Array: typeOk = value.is_array(); break;
        case ContentType::String:
        case ContentType::Text:
        case ContentType::Color: typeOk = value.is_string(); break;
        case ContentType::Int: typeOk = IsWhole(value); break;
        case ContentType::Number: typeOk = value.is_number(); break;
        case ContentType::Bool: typeOk = value.is_boolean(); break;
    }
    if (!typeOk) {
        // A number in place of a whole number is shown itself ("found 2.5"), because "found a
        // number" would not tell what is wrong with it.
        const bool fraction = rule.type == ContentType::Int && value.is_number();
        Report(at, "should be " + std::string(TypeName(rule.type)) + ", found " +
                       (fraction ? value.dump() : std::string(Describe(value))),
               problems);
        return;
    }
    // Both limits are allowed values. A side without a limit cannot be the one broken, so only the
    // other is named: a list rule with min 1 and no max turns an empty list into "has 0 entries,
    // below 1".
    const auto range = [&](double v, const std::string& what) {
        if (v >= rule.min && v <= rule.max) return;
        std::string limits;
        if (rule.max == ContentRule::kNoLimit) {
            limits = "below " + Number(rule.min);
        } else if (rule.min == -ContentRule::kNoLimit) {
            limits = "above " + Number(rule.max);
        } else {
            limits = "outside " + Number(rule.min) + " to " + Number(rule.max);
        }
        Report(at, what + ", " + limits, problems);
    };
    switch (rule.type) {
        case ContentType::Int:
        case ContentType::Number: range(value.get<double>(), "is " + value.dump()); break;
        case ContentType::Array:
            range(static_cast<double>(value.size()), "has " + std::to_string(value.size()) + " entries");
            break;
        case ContentType::Text:
            if (value.get_ref<const std::string&>().empty()) Report(at, "is empty", problems);
            break;
        case ContentType::Color:
            if (!engine::Color::Parse(value.get<std::string>())) {
                Report(at, "\"" + value.get<std::string>() + "\" is not a colour like \"#RRGGBB\"", problems);
            }
            break;
        default: break;
    }
    // Plain values end the descent here; objects and lists go on with the rules below their own
    // pattern.
    if (value.is_object() || value.is_array()) CheckChildren(value, at, problems);
}

void ContentSchema::CheckChildren(const nlohmann::json& node, const Where& at,
                                  std::vector<std::string>& problems) const {
    if (node.is_array()) {
        // A list whose rules have no "[]" step is checked for type and count only, its elements
        // are left alone.
        const ContentRule* element = Exact(at.pattern + "[]");
        if (!element) return;
        for (std::size_t i = 0; i < node.size(); ++i) {
            Where inner;
            // A list of objects makes entries; a list of plain values keeps its member.
            if (node[i].is_object()) {
                // The member moves into the entry and starts empty again, so deeper members are
                // named from this element. From member "foods", index 3 gives the entry "foods[3]
                // \"Cola\""; a list of objects "parts" inside it gives "foods[3]
                // \"Cola\".parts[0]".
                inner.entry = (at.entry.empty() ? "" : at.entry + ".") +
                              (at.member.empty() ? "" : at.member) + "[" + std::to_string(i) + "]" + Label(node[i]);
            } else {
                inner.entry = at.entry;
                inner.member = at.member + "[" + std::to_string(i) + "]";
            }
            inner.pattern = at.pattern + "[]";
            CheckValue(node[i], *element, inner, problems);
        }
        return;
    }
    if (!node.is_object()) return;
    std::string_view parent, key;
    // Null when the object takes only the names its rules spell out; the second pass below depends
    // on this.
    const ContentRule* any = Exact(Child(at.pattern, "*"));
    for (const ContentRule& r : rules_) {
        SplitPattern(r.path, parent, key);
        // Only direct members of this object are wanted here. "[]" and "*" steps name no member
        // that could be missing.
        if (parent != at.pattern || key == "[]" || key == "*") continue;
        Where inner{at.entry, Child(at.member, key), r.path};
        const auto it = node.find(key);
        if (it == node.end()) {
            // A missing object is one problem. Its own required members are not listed, because
            // nothing descends into it, and an optional object may be left out even if it has
            // required members.
            if (r.required) Report(inner, "is missing", problems);
            continue;
        }
        CheckValue(*it, r, inner, problems);
    }
    // The second pass covers names without a rule of their own; those with one were checked in the
    // first pass and would otherwise be reported twice.
    for (const auto& [name, value] : node.items()) {
        if (Exact(Child(at.pattern, name))) continue;
        // Comes before the "*" rule is applied, so a note in an object of free names is not
        // checked as one of them.
        if (IsNote(name)) continue;  // a note, unless a rule names it (a clock's "_days")
        Where inner{at.entry, Child(at.member, name), Child(at.pattern, "*")};
        if (any) {
            CheckValue(value, *any, inner, problems);
        } else {
            // Reported at the object that holds the name, not at the name itself: "foods[3]
            // \"Cola\": unknown member \"minuts\"", or "member \"change\" has an unknown member"
            // when the object is itself a member.
            Report(Where{at.entry, at.member, at.pattern},
                   std::string(at.member.empty() ? "" : "has an ") + "unknown member \"" + name +
                       "\" (a misspelt name is read as missing)",
                   problems);
        }
    }
}

}  // namespace game
