/*
 * Turns the weather page's JSON into a WeatherContent and copies the result into the weather
 * component. Load checks the text against the rules and passes it to Parse, which passes the
 * parsed document to Read. Read starts from the built-in defaults and replaces the words or a
 * picture list only when the whole of it passes its checks, so one bad member does not cost the
 * others.
 */
#include "game/world/WeatherContent.h"

#include <cmath>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"
#include "game/core/ContentReader.h"

namespace game {

namespace {

// A list of pictures with their own sizes; taken only when it has exactly `count` usable
// entries, since each position means one weather.
void ReadSprites(engine::JsonReader& r, std::string_view key, std::size_t count, std::vector<WeatherSprite>& out,
                 std::vector<std::string>& problems, const std::string& file) {
    // A missing list adds no problem line here; the rules that Load checks are what require it.
    if (!r.Has(key)) return;
    std::vector<WeatherSprite> list;
    std::size_t i = 0;
    const bool isArray = r.Array(key, list, [&](engine::JsonReader& e, WeatherSprite& s) {
        // A missing size keeps the default size of that position's picture.
        if (i < out.size()) s.size = out[i].size;
        ++i;
        e.Read("sprite", s.name);
        e.Read("width", s.size.x, 8.0f, 1080.0f);
        e.Read("height", s.size.y, 8.0f, 1080.0f);
    });
    if (!isArray) return;
    bool usable = list.size() == count;
    // One entry without a name rejects the whole list, because dropping just that entry would move
    // the later pictures to another weather.
    for (const WeatherSprite& s : list) usable = usable && !s.name.empty();
    if (!usable) {
        problems.push_back(file + ": " + std::string(key) + ": needs " + std::to_string(count) +
                           " entries, each with a \"sprite\"; using the defaults");
        return;
    }
    out = std::move(list);
}

}  // namespace

const ContentSchema& WeatherContent::Rules() {
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    // Built on the first call and shared afterwards. The counts 3, 3 and 4, the sizes from 8 to
    // 1080 and the thresholds from -100 to 100 are repeated in Read and ReadSprites, so both
    // places must change together.
    static const ContentSchema schema(kFile, {
        Required("pluscolor", T::Color),
        Required("minuscolor", T::Color),
        Required("words", T::Object),
        Required("words.values", T::Array),
        Required("words.values[]", T::Number, -100, 100),
        Required("words.strs", T::Array, 1),
        Required("words.strs[]", T::Text),
        Required("backGrounds", T::Array, 3, 3),
        Required("backGrounds[]", T::Object),
        Required("backGrounds[].sprite", T::Text),
        Default("backGrounds[].width", T::Number, "480", 8, 1080),
        Default("backGrounds[].height", T::Number, "270", 8, 1080),
        Required("bigIcons", T::Array, 3, 3),
        Required("bigIcons[]", T::Object),
        Required("bigIcons[].sprite", T::Text),
        Default("bigIcons[].width", T::Number, "200", 8, 1080),
        Default("bigIcons[].height", T::Number, "200", 8, 1080),
        Required("smallIcons", T::Array, 4, 4),
        Required("smallIcons[]", T::Object),
        Required("smallIcons[].sprite", T::Text),
        Default("smallIcons[].width", T::Number, "56", 8, 1080),
        Default("smallIcons[].height", T::Number, "56", 8, 1080),
    });
    return schema;
}

WeatherContent WeatherContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, kFile, "using the built-in defaults", problems);
    if (!text) return WeatherContent{};
    // Reading goes on whatever this adds to the problems, so a file that breaks one rule can still
    // supply its other members.
    Rules().CheckText(*text, problems);
    return Parse(*text, kFile, problems);
}

WeatherContent WeatherContent::Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; using the built-in defaults");
        return WeatherContent();
    }
    return Read(parsed.Json(), file, problems);
}

WeatherContent WeatherContent::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems) {
    WeatherContent c;
    engine::JsonReader r(doc);
    std::vector<std::string> own;
    const ContentReader in(own, file);
    in.Color(r, "pluscolor", c.pluscolor);
    in.Color(r, "minuscolor", c.minuscolor);

    r.Object("words", [&](engine::JsonReader& w) {
        // Filled as copies, so that each early way out below leaves the default pair whole;
        // thresholds and words are taken together or not at all.
        std::vector<float> values = c.values;
        std::vector<std::string> strs = c.strs;
        // The count is compared before and after, so that only problems from these two arrays
        // reject the words.
        const std::size_t before = w.Problems().size();
        w.Array("values", values, [](engine::JsonReader& e, float& v) { e.Value(v, -100.0f, 100.0f); });
        w.Array("strs", strs);
        // A threshold or word that could not be read would shift every word after it.
        if (w.Problems().size() != before) return;
        bool descending = true;
        // Equal neighbours fail too: with 30, 30 the lookup stops at the first or passes both, and
        // the word between them could not be reached.
        for (std::size_t i = 1; i < values.size(); ++i) descending = descending && values[i] < values[i - 1];
        // Five thresholds cut the scale into six bands, hence six words. An empty threshold list
        // with a single word passes.
        if (strs.size() != values.size() + 1) {
            own.push_back(file + ": words: needs exactly one word more than values (" + std::to_string(values.size()) +
                          " values, " + std::to_string(strs.size()) + " words); using the defaults");
        } else if (!descending) {
            own.push_back(file + ": words.values: must go from the highest down; using the defaults");
        } else {
            c.values = std::move(values);
            c.strs = std::move(strs);
        }
    });

    ReadSprites(r, "backGrounds", 3, c.backGroundSprites, own, file);
    ReadSprites(r, "bigIcons", 3, c.bigIConSprites, own, file);
    ReadSprites(r, "smallIcons", 4, c.smallIConSprites, own, file);

    // The reader's lines get the file name here; those in own were already built with it.
    for (const std::string& p : r.Problems()) problems.push_back(file + ": " + p);
    problems.insert(problems.end(), own.begin(), own.end());
    return c;
}

// Only copies the values. Nothing is redrawn, so what is on screen changes when the weather system
// next applies a day or shows its page.
void WeatherContent::ApplyTo(WeatherSystem& weather) const {
    weather.pluscolor = pluscolor;
    weather.minuscolor = minuscolor;
    weather.values = values;
    weather.strs = strs;
    weather.backGroundSprites = backGroundSprites;
    weather.bigIConSprites = bigIConSprites;
    weather.smallIConSprites = smallIConSprites;
}

}  // namespace game
