// tests/engine/text/TextTestFonts.h — the shipped faces, loaded straight from the source
// tree, for the text tests.
#pragma once

#include <string>

#include "engine/text/Font.h"

namespace heatwave_test {

inline const engine::Font& ShippedRegular() {
    static const engine::Font font =
        engine::Font::FromFile(std::string(HEATWAVE_SOURCE_DIR) + "/assets/fonts/NotoSansSC-Regular.otf");
    return font;
}

inline const engine::Font& ShippedBold() {
    static const engine::Font font =
        engine::Font::FromFile(std::string(HEATWAVE_SOURCE_DIR) + "/assets/fonts/NotoSansSC-Bold.otf");
    return font;
}

}  // namespace heatwave_test
