// engine/text/FontLibrary.cpp
#include "engine/text/FontLibrary.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/DataFiles.h"

namespace engine {

std::string FontLibrary::FindAssetsDirectory() {
    // Where the shipped folders are is decided in one place, for the fonts as for the
    // content; "/assets" (the web build's packed files) names the folder in the error a
    // missing font reports.
    std::string folder = DataFiles::Folder("assets");
    return folder.empty() ? "/assets" : folder;
}

const FontLibrary& FontLibrary::Instance() {
    static const FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
    : assets_(FindAssetsDirectory()),
      regular_(LoadReported((std::filesystem::path(assets_) / kRegularFile).string())),
      bold_(LoadReported((std::filesystem::path(assets_) / kBoldFile).string())) {}

Font FontLibrary::LoadReported(const std::string& path) {
    Font font = Font::FromFile(path);
    if (!font.IsLoaded()) {
        std::fprintf(stderr, "heatwave: font %s not loaded: %s; its text will not show\n", path.c_str(),
                     font.LoadError().c_str());
    }
    return font;
}

}  // namespace engine
