// engine/render/SpriteAtlas.h — the shipped pictures: atlas pages and the index of cells.
//
// assets/sprites/atlas.json names every sprite and gives its pixel rectangle on one of the
// pages (rectangles from the page's top-left corner). The index is read at once; a page is
// decoded and uploaded the first time one of its sprites is drawn, so a session that never
// opens the card box never pays for the card pictures.
//
// Nothing here is fatal: a missing or damaged index, a page that does not decode, or a
// name that is not in the index are each reported once on standard error, and the
// renderer draws the image's plain colour shape instead.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasSprite {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels from the page's top-left corner
    float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f; }
};

class SpriteAtlas {
public:
    // Reads `directory`/atlas.json. Returns false (and reports why once) when the index
    // is missing or unusable; the atlas then knows no sprites.
    bool Load(const std::string& directory);
    // Parses an index from text (used by Load, and by tests without files).
    bool LoadIndex(std::string_view json, const std::string& directory, std::string& error);
    bool loaded() const { return loaded_; }
    std::size_t size() const { return sprites_.size(); }

    // The cell of a named sprite; null (reported once per name) when it is unknown.
    const AtlasSprite* Find(std::string_view name);
    // The cell without reporting anything.
    const AtlasSprite* Peek(std::string_view name) const;

    // The page's texture, decoding and uploading it on first use (needs a current GL
    // context). 0 when the page cannot be loaded (reported once).
    std::uint32_t PageTexture(int page);
    // A sprite's texture coordinates on its page for a point given as a fraction of the
    // sprite (0..1, y up, as Image regions are).
    Vector2 Uv(const AtlasSprite& sprite, Vector2 fraction) const;

    // Pages decoded and uploaded so far; a change means texture contents are new.
    int pageLoads() const { return pageLoads_; }
    // Drops the GL textures (before the context goes away); pages reload on next use.
    void ReleaseTextures();
    // Names reported as unknown so far (tests and content checks read it).
    const std::set<std::string, std::less<>>& reportedNames() const { return reported_; }

private:
    struct Page {
        std::string file;
        int width = 0, height = 0;
        Texture texture;
        bool failed = false;
    };

    void Report(const std::string& message);

    std::string directory_;
    std::vector<Page> pages_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
    bool loaded_ = false;
    int pageLoads_ = 0;
    bool indexReported_ = false;
};

}  // namespace engine
