/*
 * Turns the JSON text of the game's settings into a GameContent, collecting problems as lines
 * instead of failing. Load fetches the text, holds it against the schema from Rules, then passes
 * it to Parse, which deals with broken JSON and leaves the members to Read. Read starts from the
 * struct's built-in values and overwrites them member by member, so the result is usable whatever
 * the file holds. The schema only reports; the values that reach the game are decided in Read.
 */
#include "game/scene/GameContent.h"

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"
#include "game/core/ContentReader.h"

namespace game {

namespace {

// A new game's statuses: money within a lottery win or a deep debt, the body within the
// ranges its bars show.
constexpr FourStatuses kLowStart{-100000.0f, 0.0f, 0.0f, 0.0f};
// Both the schema and Read take their limits for the statuses from this pair, so a change here
// reaches both.
constexpr FourStatuses kHighStart{1000000.0f, 50.0f, 100.0f, 100.0f};

// A time of day; a bad one keeps the default and is named.
void ReadTimeOfDay(const ContentReader& in, engine::JsonReader& r, std::string_view key, TimeSchedule& out,
                   const std::string& where) {
    // An absent key is passed over without a line here, because Parse and Read also serve partial
    // texts; Rules() is what requires it.
    if (r.Has(key) && !ContentReader::Schedule(r, key, out, ContentReader::kLastMinuteOfDay)) {
        in.Add(where + "." + std::string(key), "needs a time of day {\"hours\": 0..23, \"minutes\": 0..59}; the "
                                                 "default is kept");
    }
}

}  // namespace

// Dots in a path lead into an object and [] stands for the entries of an array. Apart from the
// status limits, the numeric ranges are written out again in Read, so change both together: a
// range widened only here would pass the schema and still be refused by Read. That face.sprites is
// one longer than face.values is not among these rules; Read checks it.
const ContentSchema& GameContent::Rules() {
    using rule::Required;
    using T = ContentType;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ContentSchema schema("game.json", {
        Required("statueManager", T::Object),
        Required("statueManager.TimeMulti", T::Number, 0.1, 1000),
        Required("statueManager.TimePassingMulti", T::Int, 1, 100),
        Required("statueManager.BasicHotness", T::Number, -20, 50),
        Required("statueManager.start", T::Object),
        Required("statueManager.start._days", T::Int, 0, 29),
        Required("statueManager.start._hours", T::Int, 0, 23),
        Required("statueManager.start._minutes", T::Int, 0, 59),
        Required("statueManager.statues", T::Object),
        Required("statueManager.statues.Money", T::Number, kLowStart.Money, kHighStart.Money),
        Required("statueManager.statues.Hotness", T::Number, kLowStart.Hotness, kHighStart.Hotness),
        Required("statueManager.statues.Energy", T::Number, kLowStart.Energy, kHighStart.Energy),
        Required("statueManager.statues.Water", T::Number, kLowStart.Water, kHighStart.Water),
        Required("header", T::Object),
        Required("header.energyColor", T::Color),
        Required("header.HotColor", T::Color),
        Required("header.waterColor", T::Color),
        Required("header.lowColor", T::Color),
        Required("face", T::Object),
        Required("face.values", T::Array),
        Required("face.values[]", T::Number, -100, 100),
        Required("face.sprites", T::Array, 1),
        Required("face.sprites[]", T::Text),
        Required("dayNight", T::Object),
        Required("dayNight.minTime", T::Object),
        Required("dayNight.minTime.hours", T::Int, 0, 23),
        Required("dayNight.minTime.minutes", T::Int, 0, 59),
        Required("dayNight.maxTime", T::Object),
        Required("dayNight.maxTime.hours", T::Int, 0, 23),
        Required("dayNight.maxTime.minutes", T::Int, 0, 59),
        Required("dayNight.daySprite", T::Text),
        Required("dayNight.nightSprite", T::Text),
        Required("faint", T::Object),
        Required("faint.AppearTime", T::Number, 0, 30),
        Required("faint.picture", T::Text),
        Required("faint.text", T::Text),
        Required("endings", T::Object),
        Required("endings.AppearTime", T::Number, 0, 30),
        Required("endings.list", T::Array, kEndingCount, kEndingCount),
        Required("endings.list[]", T::Object),
        Required("endings.list[].sprite", T::Text),
        Required("endings.list[].text", T::Text),
    });
    return schema;
}

GameContent GameContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "game.json", "using the built-in defaults", problems);
    // ReadContent was given the problems list and the wording for a failed read, so nothing is
    // added here before falling back to the defaults.
    if (!text) return GameContent{};
    // Checking does not stop the load: the text goes on to Parse even when the rules find
    // problems, and both add to the same list.
    Rules().CheckText(*text, problems);
    return Parse(*text, "game.json", problems);
}

GameContent GameContent::Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    // Broken JSON gives no document to read members from, so the whole result is the defaults,
    // with one line carrying the parser's error.
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; using the built-in defaults");
        return GameContent();
    }
    return Read(parsed.Json(), file, problems);
}

// Works from a document alone and never consults Rules(), so the checks on list lengths below also
// cover callers that skip Load.
GameContent GameContent::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems) {
    GameContent c;
    engine::JsonReader r(doc);

    const ContentReader in(problems, file);
    r.Object("statueManager", [&](engine::JsonReader& s) {
        s.Read("TimeMulti", c.TimeMulti, 0.1f, 1000.0f);
        s.Read("TimePassingMulti", c.TimePassingMulti, 1, 100);
        s.Read("BasicHotness", c.BasicHotness, -20.0f, 50.0f);
        ContentReader::Clock(s, "start", c.start);
        ContentReader::Statuses(s, "statues", c.statues, kLowStart, kHighStart);
    });

    r.Object("header", [&](engine::JsonReader& h) {
        in.Color(h, "energyColor", c.energyColor, "header");
        in.Color(h, "HotColor", c.HotColor, "header");
        in.Color(h, "waterColor", c.waterColor, "header");
        in.Color(h, "lowColor", c.lowColor, "header");
    });

    r.Object("face", [&](engine::JsonReader& f) {
        // The two lists are read into copies and taken over together or not at all, since a
        // threshold without its matching sprite would break the face. With 3 values, 4 sprites are
        // accepted; 3 values and 6 sprites get a problem line, and c keeps its default 5 values
        // and 6 sprites.
        std::vector<float> values = c.faceValues;
        std::vector<std::string> sprites = c.faceSprites;
        f.Array("values", values);
        f.Array("sprites", sprites);
        if (sprites.size() != values.size() + 1) {
            problems.push_back(file + ": face: needs exactly one sprite more than values (" +
                               std::to_string(values.size()) + " values, " +
                               std::to_string(sprites.size()) + " sprites); using the defaults");
        } else {
            c.faceValues = std::move(values);
            c.faceSprites = std::move(sprites);
        }
    });

    r.Object("dayNight", [&](engine::JsonReader& d) {
        ReadTimeOfDay(in, d, "minTime", c.dayStart, "dayNight");
        ReadTimeOfDay(in, d, "maxTime", c.dayEnd, "dayNight");
        d.Read("daySprite", c.daySprite);
        d.Read("nightSprite", c.nightSprite);
    });

    r.Object("faint", [&](engine::JsonReader& f) {
        f.Read("AppearTime", c.faintAppearTime, 0.0f, 30.0f);
        f.Read("picture", c.faintPicture);
        f.Read("text", c.faintText);
    });

    r.Object("endings", [&](engine::JsonReader& e) {
        e.Read("AppearTime", c.endAppearTime, 0.0f, 30.0f);
        struct Ending {
            std::string sprite, text;
        };
        std::vector<Ending> list;
        e.Array("list", list, [](engine::JsonReader& item, Ending& out) {
            item.Read("sprite", out.sprite);
            item.Read("text", out.text);
        });
        // A wrong count is reported, but the entries that fit are still used.
        if (list.size() != kEndingCount) {
            problems.push_back(file + ": endings.list: needs " + std::to_string(kEndingCount) +
                               " entries, found " + std::to_string(list.size()));
        }
        // Both bounds are needed: with 4 entries, endings 4 and 5 keep their defaults, and with 7
        // the last is ignored rather than written past the arrays. An empty sprite name leaves the
        // default such as end_2 in place, while an empty text is taken as it is.
        for (std::size_t i = 0; i < list.size() && i < kEndingCount; ++i) {
            if (!list[i].sprite.empty()) c.endSprites[i] = list[i].sprite;
            c.endTexts[i] = list[i].text;
        }
    });

    // The plain reads above are given no problems list, so what r noted is handed over here, after
    // the last of them; a read added below this line would go unreported.
    in.Take(r);
    return c;
}

}  // namespace game
