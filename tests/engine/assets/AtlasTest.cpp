// The shipped sprite atlas must hold every picture the content names, and its index must
// describe the pages truthfully: a missing or misplaced sprite would only show up as a
// blank square on some screen nobody happened to open.
//
// Which content values are sprite names (the rule the content's writers follow):
//   - a string member whose key ends in "sprite", "Sprite", "icon", "Icon", "picture" or
//     "Picture" ("daySprite", "icon", "picture");
//   - every string in an array member whose key ends in "sprites" or "Sprites"
//     ("sprites", "iconSprites");
//   - members whose key starts with '_' are notes and never hold sprites;
//   - an empty string means "no picture" and is not looked up.
// Regenerate the atlas with tools/assets/make_atlas.py after adding a sprite there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = HEATWAVE_SOURCE_DIR;
const fs::path kSprites = kSource / "assets" / "sprites";

json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool NamesOneSprite(std::string_view key) {
    for (const char* end : {"sprite", "Sprite", "icon", "Icon", "picture", "Picture"}) {
        if (EndsWith(key, end)) return true;
    }
    return false;
}

bool NamesSprites(std::string_view key) { return EndsWith(key, "sprites") || EndsWith(key, "Sprites"); }

struct Reference {
    std::string name;
    std::string where;  // JSON pointer inside its file
};

void CollectSpriteNames(const json& value, const std::string& where, std::vector<Reference>& out) {
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CollectSpriteNames(value[i], where + "/" + std::to_string(i), out);
        }
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        if (!key.empty() && key[0] == '_') continue;
        const std::string at = where + "/" + key;
        if (NamesOneSprite(key) && member.is_string()) {
            if (!member.get<std::string>().empty()) out.push_back({member.get<std::string>(), at});
        } else if (NamesSprites(key) && member.is_array()) {
            for (std::size_t i = 0; i < member.size(); ++i) {
                if (member[i].is_string() && !member[i].get<std::string>().empty()) {
                    out.push_back({member[i].get<std::string>(), at + "/" + std::to_string(i)});
                }
            }
        } else {
            CollectSpriteNames(member, at, out);
        }
    }
}

struct Page {
    std::string file;
    int width = 0;
    int height = 0;
};

std::vector<Page> PagesOf(const json& atlas) {
    std::vector<Page> pages;
    for (const auto& p : atlas.at("pages")) {
        pages.push_back({p.at("file").get<std::string>(), p.at("size").at(0).get<int>(),
                         p.at("size").at(1).get<int>()});
    }
    return pages;
}

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

Pixels Decode(const fs::path& file) {
    Pixels p;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

TEST(AtlasTest, IndexParsesAndEverySpriteLiesInsideItsPage) {
    const json atlas = ReadJson(kSprites / "atlas.json");
    const std::vector<Page> pages = PagesOf(atlas);
    ASSERT_FALSE(pages.empty());
    // Readers that know only one page use the top-level size; it must be page 0's.
    EXPECT_EQ(atlas.at("size").at(0).get<int>(), pages[0].width);
    EXPECT_EQ(atlas.at("size").at(1).get<int>(), pages[0].height);

    std::vector<Pixels> decoded;
    for (const Page& page : pages) {
        decoded.push_back(Decode(kSprites / page.file));
        EXPECT_EQ(decoded.back().width, page.width) << page.file;
        EXPECT_EQ(decoded.back().height, page.height) << page.file;
    }

    ASSERT_GT(atlas.at("sprites").size(), 0u);
    for (const auto& [name, rect] : atlas.at("sprites").items()) {
        const int x = rect.at("x").get<int>();
        const int y = rect.at("y").get<int>();
        const int w = rect.at("w").get<int>();
        const int h = rect.at("h").get<int>();
        const int pageIndex = rect.value("page", 0);
        ASSERT_GE(pageIndex, 0) << name;
        ASSERT_LT(pageIndex, static_cast<int>(pages.size())) << name;
        const Page& page = pages[static_cast<std::size_t>(pageIndex)];
        ASSERT_GT(w, 0) << name;
        ASSERT_GT(h, 0) << name;
        ASSERT_GE(x, 0) << name;
        ASSERT_GE(y, 0) << name;
        ASSERT_LE(x + w, page.width) << name << " leaves " << page.file;
        ASSERT_LE(y + h, page.height) << name << " leaves " << page.file;

        // A rect that points at empty atlas space would draw nothing at all.
        const Pixels& pixels = decoded[static_cast<std::size_t>(pageIndex)];
        if (pixels.rgba.empty()) continue;  // already reported above
        int drawn = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) drawn += pixels.Alpha(px, py) > 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, w * h / 20) << name << " is (nearly) empty in " << page.file;
    }
}

TEST(AtlasTest, SpritesDoNotOverlap) {
    const json atlas = ReadJson(kSprites / "atlas.json");
    // Names that show the same picture share a rect; different rects must stay apart, or
    // one sprite would show part of another.
    std::map<std::tuple<int, int, int, int, int>, std::string> rects;
    for (const auto& [name, r] : atlas.at("sprites").items()) {
        rects.emplace(std::tuple{r.value("page", 0), r.at("x").get<int>(), r.at("y").get<int>(),
                                 r.at("w").get<int>(), r.at("h").get<int>()},
                      name);
    }
    for (auto a = rects.begin(); a != rects.end(); ++a) {
        for (auto b = std::next(a); b != rects.end(); ++b) {
            const auto [pa, xa, ya, wa, ha] = a->first;
            const auto [pb, xb, yb, wb, hb] = b->first;
            if (pa != pb) continue;
            const bool apart = xa + wa <= xb || xb + wb <= xa || ya + ha <= yb || yb + hb <= ya;
            EXPECT_TRUE(apart) << a->second << " overlaps " << b->second;
        }
    }
}

TEST(AtlasTest, CollectorFollowsTheDocumentedRule) {
    const json sample = json::parse(R"({
        "_why": "notes are skipped", "_sprite": "not_this",
        "dayNight": {"daySprite": "day", "nightSprite": ""},
        "faint": {"picture": "face_dizzy", "text": "no"},
        "list": [{"icon": "icon_food", "iconType": "food", "count": 3}, {"boxIcon": "card_cat_icon"}],
        "face": {"sprites": ["face_hot", "face_cold"], "values": [30]},
        "phone": {"iconSprites": ["icon_shop"], "largePicture": "card_cat_large"}
    })");
    std::vector<Reference> refs;
    CollectSpriteNames(sample, "", refs);
    std::set<std::string> names;
    for (const auto& r : refs) names.insert(r.name);
    EXPECT_EQ(names, (std::set<std::string>{"day", "face_dizzy", "icon_food", "card_cat_icon", "face_hot",
                                             "face_cold", "icon_shop", "card_cat_large"}));
}

TEST(AtlasTest, EverySpriteTheContentNamesIsInTheAtlas) {
    const json atlas = ReadJson(kSprites / "atlas.json");
    const json& sprites = atlas.at("sprites");
    const fs::path content = kSource / "content";
    if (!fs::exists(content)) GTEST_SKIP() << "no content folder";

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::ostringstream missing;
    int missingCount = 0;
    for (const fs::path& file : files) {
        std::vector<Reference> refs;
        CollectSpriteNames(ReadJson(file), "", refs);
        for (const Reference& r : refs) {
            if (!sprites.contains(r.name)) {
                ++missingCount;
                missing << "\n  " << fs::relative(file, kSource).string() << " " << r.where << ": \"" << r.name
                        << "\"";
            }
        }
    }
    EXPECT_EQ(missingCount, 0) << "sprites named by the content but missing from assets/sprites/atlas.json "
                                  "(add them to tools/assets/make_atlas.py and re-run it):"
                               << missing.str();
}

}  // namespace
