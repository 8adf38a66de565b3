/*
 * Turns a JSON index of sprite rectangles into a lookup table, and index pages into GL textures on
 * demand. Load reads the text and passes it to LoadIndex, which replaces the pages and sprites
 * held before. Find or Peek then gives a cell, whose page number leads through PageTexture to a
 * texture and whose rectangle Uv converts to texture coordinates. Failures are remembered per
 * index, per name and per page, so repeated calls do not repeat their messages.
 */
#include "engine/render/SpriteAtlas.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/PngReader.h"

namespace engine {

namespace {

// Leaves `out` untouched when the key is missing or holds something other than an integer, such as
// 3.5 or a quoted number, so the caller's default stands.
bool ReadInt(const nlohmann::json& object, const char* key, int& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

// Accepts exactly two positive integers. Uv divides by these numbers, so a zero must not get
// through.
bool ReadSize(const nlohmann::json& object, int& w, int& h) {
    const auto it = object.find("size");
    if (it == object.end() || !it->is_array() || it->size() != 2) return false;
    if (!(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) return false;
    w = (*it)[0].get<int>();
    h = (*it)[1].get<int>();
    return w > 0 && h > 0;
}

}  // namespace

void SpriteAtlas::Report(const std::string& message) {
    std::fprintf(stderr, "heatwave: %s\n", message.c_str());
}

bool SpriteAtlas::Load(const std::string& directory) {
    const std::string path = directory + "/atlas.json";
    std::ifstream in(path, std::ios::binary);
    std::string error;
    if (!in) {
        error = "cannot read " + path;
    } else {
        std::stringstream text;
        text << in.rdbuf();
        if (LoadIndex(text.str(), directory, error)) return true;
    }
    // A later success does not clear the flag, so one atlas prints this at most once.
    if (!indexReported_) {
        Report("sprite atlas unusable (" + error + "); pictures are drawn as plain shapes");
        indexReported_ = true;
    }
    return false;
}

bool SpriteAtlas::LoadIndex(std::string_view json, const std::string& directory,
                            std::string& error) {
    // The old state goes first, so an index that fails to parse leaves no sprites from its
    // predecessor. Dropping the pages also drops their failed flags, which gives the files a new
    // try.
    ReleaseTextures();
    pages_.clear();
    sprites_.clear();
    loaded_ = false;
    directory_ = directory;

    // The last argument turns exceptions off; bad syntax gives a discarded value instead.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "atlas.json is not a JSON object";
        return false;
    }
    // Older indexes had one page and only a top-level size.
    const auto pages = doc.find("pages");
    if (pages != doc.end() && pages->is_array()) {
        for (const auto& p : *pages) {
            Page page;
            const auto file = p.is_object() ? p.find("file") : p.end();
            if (!p.is_object() || file == p.end() || !file->is_string() ||
                !ReadSize(p, page.width, page.height)) {
                // One bad page refuses the whole index, because cells refer to pages by position
                // and skipping one would shift those after it.
                error = "atlas.json: page " + std::to_string(pages_.size()) + " lacks file or size";
                return false;
            }
            page.file = file->get<std::string>();
            pages_.push_back(std::move(page));
        }
    } else {
        Page page;
        page.file = "atlas.png";
        if (!ReadSize(doc, page.width, page.height)) {
            error = "atlas.json: no pages and no size";
            return false;
        }
        pages_.push_back(std::move(page));
    }

    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) {
        error = "atlas.json: no sprites object";
        return false;
    }
    int skipped = 0;
    for (const auto& [name, cell] : sprites->items()) {
        AtlasSprite s;
        const bool ok = cell.is_object() && ReadInt(cell, "x", s.x) && ReadInt(cell, "y", s.y) &&
                        ReadInt(cell, "w", s.width) && ReadInt(cell, "h", s.height);
        // A cell without a page stays on page 0, which suits single-page indexes; a page that is
        // not an integer becomes -1 and fails the next test.
        if (cell.is_object() && cell.contains("page") && !ReadInt(cell, "page", s.page)) s.page = -1;
        // The page number is tested before it indexes pages_. Touching the edge is allowed: on a
        // page 128 wide, x 96 with width 32 fits, x 97 does not.
        const bool inside = ok && s.page >= 0 && s.page < static_cast<int>(pages_.size()) &&
                            s.x >= 0 && s.y >= 0 && s.width > 0 && s.height > 0 &&
                            s.x + s.width <= pages_[static_cast<std::size_t>(s.page)].width &&
                            s.y + s.height <= pages_[static_cast<std::size_t>(s.page)].height;
        if (!inside) {
            ++skipped;
            continue;
        }
        sprites_.emplace(name, s);
    }
    if (skipped > 0) {
        Report("atlas.json: " + std::to_string(skipped) +
               " sprite entries have bad rectangles and are left out");
    }
    loaded_ = true;
    return true;
}

// The pointer refers into sprites_, so it is good only until the next LoadIndex clears the map.
const AtlasSprite* SpriteAtlas::Peek(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const AtlasSprite* SpriteAtlas::Find(std::string_view name) {
    if (const AtlasSprite* s = Peek(name)) return s;
    if (reported_.find(name) == reported_.end()) {
        // The name is recorded even when no index is loaded and nothing is printed.
        reported_.emplace(name);
        // Without an index every name is unknown; that was already said once.
        if (loaded_) {
            Report("sprite \"" + std::string(name) +
                   "\" is not in the atlas; its image is drawn as a plain shape");
        }
    }
    return nullptr;
}

std::uint32_t SpriteAtlas::PageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return 0;
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (p.texture.valid()) return p.texture.id();
    // Without this flag a broken page would be read and decoded again on each call.
    if (p.failed) return 0;
    RgbaPixels picture;
    std::string error;
    const std::string path = directory_ + "/" + p.file;
    if (!PngReader::Read(path, picture, error)) {
        p.failed = true;
        Report("sprite atlas page unusable (" + error + "); its pictures are drawn as plain shapes");
        return 0;
    }
    // Uv divides by the size from the index, so a picture of another size would show the wrong
    // cells.
    if (picture.width != p.width || picture.height != p.height) {
        p.failed = true;
        Report("sprite atlas page " + path + " is " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + ", the index says " + std::to_string(p.width) +
               "x" + std::to_string(p.height) + "; its pictures are drawn as plain shapes");
        return 0;
    }
    // Must come before the upload, since filtering and mipmaps average the texels as stored.
    PngReader::Premultiply(picture);
    if (!p.texture.Create(picture.width, picture.height, TextureFormat::Rgba,
                          picture.pixels.data(), true, true)) {
        p.failed = true;
        Report("sprite atlas page " + path + " could not be uploaded to the GPU");
        return 0;
    }
    // Reloads after ReleaseTextures count too.
    ++pageLoads_;
    return p.texture.id();
}

Vector2 SpriteAtlas::Uv(const AtlasSprite& s, Vector2 fraction) const {
    if (s.page < 0 || s.page >= static_cast<int>(pages_.size())) return {};
    const Page& p = pages_[static_cast<std::size_t>(s.page)];
    // For a cell at x 64, width 32, on a page 256 wide, fraction.x 0.5 gives (64 + 16) / 256 =
    // 0.3125. A fraction.y of 1 lands on the cell's top row, s.y.
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    // Texture rows run from the picture's top, while sprite fractions run up.
    return {(static_cast<float>(s.x) + fraction.x * static_cast<float>(s.width)) / w,
            (static_cast<float>(s.y) + (1.0f - fraction.y) * static_cast<float>(s.height)) / h};
}

void SpriteAtlas::ReleaseTextures() {
    for (Page& p : pages_) p.texture.Destroy();
}

}  // namespace engine
