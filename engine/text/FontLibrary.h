// engine/text/FontLibrary.h — the game's two shipped faces, loaded once per process.
//
// Regular is for body text, Bold for titles and numbers. The files live in the assets
// folder (see FindAssetsDirectory). A face that cannot be loaded is reported once on
// standard error and handed out as an empty Font, so its text measures as empty and the
// game carries on.
#pragma once

#include <string>

#include "engine/text/Font.h"

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kRegularFile = "fonts/NotoSansSC-Regular.otf";
    static constexpr const char* kBoldFile = "fonts/NotoSansSC-Bold.otf";

    // Loads both faces on first use.
    static const FontLibrary& Instance();

    const Font& Regular() const { return regular_; }
    const Font& Bold() const { return bold_; }
    const Font& Get(bool bold) const { return bold ? bold_ : regular_; }
    const std::string& AssetsDirectory() const { return assets_; }

    // Where the shipped assets are: DataFiles::Folder("assets") (the environment, the
    // installed prefix, the build tree, the source tree, the web build's packed files), or
    // "/assets" when none of them has one.
    static std::string FindAssetsDirectory();

private:
    FontLibrary();
    static Font LoadReported(const std::string& path);

    std::string assets_;
    Font regular_;
    Font bold_;
};

}  // namespace engine
