#include "game/scene/GameContent.h"

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"

namespace game {

namespace {

void ReadColor(engine::JsonReader& r, std::string_view key, engine::Color& out,
               std::vector<std::string>& problems, const std::string& where) {
    std::string text;
    if (!r.Read(key, text)) return;
    if (const auto c = engine::Color::Parse(text)) {
        out = *c;
    } else {
        problems.push_back(where + "." + std::string(key) + ": \"" + text +
                           "\" is not a colour like #RRGGBB");
    }
}

void ReadClock(engine::JsonReader& r, std::string_view key, ClockTime& out) {
    r.Object(key, [&](engine::JsonReader& t) {
        int d = out.Days(), h = out.Hours(), m = out.Minutes();
        t.Read("_days", d, 0, 29);
        t.Read("_hours", h, 0, 23);
        t.Read("_minutes", m, 0, 59);
        out = ClockTime(d, h, m);
    });
}

void ReadSchedule(engine::JsonReader& r, std::string_view key, TimeSchedule& out) {
    r.Object(key, [&](engine::JsonReader& t) {
        t.Read("hours", out.hours, 0, 23);
        t.Read("minutes", out.minutes, 0, 59);
    });
}

}  // namespace

GameContent GameContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "game.json", "using the built-in defaults", problems);
    return text ? Parse(*text, "game.json", problems) : GameContent{};
}

GameContent GameContent::Parse(const std::string& text, const std::string& file,
                               std::vector<std::string>& problems) {
    GameContent c;
    engine::JsonReader r = engine::JsonReader::Parse(text);
    if (!r.Ok()) {
        problems.push_back(file + ": " + r.Error() + "; using the built-in defaults");
        return c;
    }

    r.Object("statueManager", [&](engine::JsonReader& s) {
        s.Read("TimeMulti", c.TimeMulti, 0.1f, 1000.0f);
        s.Read("TimePassingMulti", c.TimePassingMulti, 1, 100);
        s.Read("BasicHotness", c.BasicHotness, -20.0f, 50.0f);
        ReadClock(s, "start", c.start);
        s.Object("statues", [&](engine::JsonReader& f) {
            f.Read("Money", c.statues.Money, -100000.0f, 1000000.0f);
            f.Read("Hotness", c.statues.Hotness, 0.0f, 50.0f);
            f.Read("Energy", c.statues.Energy, 0.0f, 100.0f);
            f.Read("Water", c.statues.Water, 0.0f, 100.0f);
        });
    });

    r.Object("header", [&](engine::JsonReader& h) {
        ReadColor(h, "energyColor", c.energyColor, problems, file + ": header");
        ReadColor(h, "HotColor", c.HotColor, problems, file + ": header");
        ReadColor(h, "waterColor", c.waterColor, problems, file + ": header");
        ReadColor(h, "lowColor", c.lowColor, problems, file + ": header");
    });

    r.Object("face", [&](engine::JsonReader& f) {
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
        ReadSchedule(d, "minTime", c.dayStart);
        ReadSchedule(d, "maxTime", c.dayEnd);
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
        if (list.size() != kEndingCount) {
            problems.push_back(file + ": endings.list: needs " + std::to_string(kEndingCount) +
                               " entries, found " + std::to_string(list.size()));
        }
        for (std::size_t i = 0; i < list.size() && i < kEndingCount; ++i) {
            if (!list[i].sprite.empty()) c.endSprites[i] = list[i].sprite;
            c.endTexts[i] = list[i].text;
        }
    });

    for (const std::string& p : r.Problems()) problems.push_back(file + ": " + p);
    return c;
}

}  // namespace game
