// game/core/ContentSchema.h — the rules of one content file: every member it may have,
// whether it must be there or what it means when it is left out, its JSON type and its
// range. docs/content.md is the same table in words.
//
// A content file is outside input, and an edit that deletes, retypes or misspells a member
// must never pass unseen: Check names every member that is missing, of the wrong type,
// out of range or unknown, under the file and the entry it belongs to:
//
//     items.json: foods[3] "Cola": member "minutes" is missing
//     actions.json: actions[0] "HomeSleep": member "duration.hours" should be a whole number, found a string
//
// A path names members from the top: "rent.appearTime"; "[]" stands for every element
// of a list ("foods[].change.Energy") and "*" for every member of an object whose names
// the file chooses ("places.*.open"). Members whose name starts with "_" are notes for
// whoever edits the file and are never checked, unless a rule names them (the clock's
// "_days", "_hours", "_minutes").
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

enum class ContentType {
    Object,
    Array,
    String,  // any text, "" included
    Text,    // text with at least one character
    Int,     // a whole number
    Number,
    Bool,
    Color,   // "#RRGGBB" or "#RRGGBBAA"
};

struct ContentRule {
    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

    std::string path;
    ContentType type = ContentType::String;
    // Required when it has no default. A default is the JSON value the member means when
    // it is left out ("30", "\"吃\"", "{\"hours\": 0, \"minutes\": 0}"); an optional
    // member with no such value (a card that is no stall) says what its absence means in
    // `absent` instead.
    bool required = true;
    std::string fallback;  // JSON text; empty when required or when `absent` says it
    std::string absent;
    // Numbers: the value; lists: the count of elements; texts: unused.
    double min = -kNoLimit;
    double max = kNoLimit;

    bool HasDefaultValue() const { return !required && !fallback.empty(); }
};

// Short ways to write a rule table.
namespace rule {
ContentRule Required(std::string path, ContentType type, double min = -ContentRule::kNoLimit,
                     double max = ContentRule::kNoLimit);
ContentRule Default(std::string path, ContentType type, std::string fallback, double min = -ContentRule::kNoLimit,
                    double max = ContentRule::kNoLimit);
ContentRule Absent(std::string path, ContentType type, std::string meaning);
}  // namespace rule

class ContentSchema {
public:
    ContentSchema(std::string file, std::vector<ContentRule> rules);

    const std::string& File() const { return file_; }
    const std::vector<ContentRule>& Rules() const { return rules_; }

    // Every break of the rules in `doc`, one line each, appended to `problems`.
    void Check(const nlohmann::json& doc, std::vector<std::string>& problems) const;
    // The same for text; text that is not a JSON object is left to the file's reader, which
    // reports it with what it falls back to.
    void CheckText(std::string_view text, std::vector<std::string>& problems) const;

    // The rule for a concrete member path ("foods[3].change.Energy"), or null.
    const ContentRule* Find(std::string_view concretePath) const;

    static std::string_view TypeName(ContentType type);

private:
    // Where a value stands: the entry of the innermost list it lies in ("foods[3] \"Cola\"",
    // empty at the top), its member path inside that entry, and the rule path.
    struct Where {
        std::string entry;
        std::string member;
        std::string pattern;
    };

    void CheckValue(const nlohmann::json& value, const ContentRule& rule, const Where& at,
                    std::vector<std::string>& problems) const;
    void CheckChildren(const nlohmann::json& node, const Where& at, std::vector<std::string>& problems) const;
    void Report(const Where& at, const std::string& text, std::vector<std::string>& problems) const;
    const ContentRule* Exact(std::string_view pattern) const;

    std::string file_;
    std::vector<ContentRule> rules_;
};

}  // namespace game
