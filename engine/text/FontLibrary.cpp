// engine/text/FontLibrary.cpp
#include "engine/text/FontLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::filesystem::path ExecutableDirectory() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path();
#endif
    return {};
}

}  // namespace

std::string FontLibrary::FindAssetsDirectory() {
    if (const char* fromEnvironment = std::getenv("HEATWAVE_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;  // an explicit choice is honoured even if it turns out wrong
    }
    const std::filesystem::path exeDir = ExecutableDirectory();
    if (!exeDir.empty()) {
        for (const char* relative : {"../assets", "../../assets"}) {
            const std::filesystem::path candidate = (exeDir / relative).lexically_normal();
            if (IsDirectory(candidate)) return candidate.string();
        }
    }
#ifdef HEATWAVE_SOURCE_DIR
    const std::filesystem::path source = std::filesystem::path(HEATWAVE_SOURCE_DIR) / "assets";
    if (IsDirectory(source)) return source.string();
#endif
    return "/assets";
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
