/*
 * Finds a data folder by testing candidate places in a fixed order, and reads whole files. The
 * program's own location anchors the middle candidates, so where /proc/self/exe is missing
 * SetExecutablePath has to run before Folder. A failed search or read comes back as an empty
 * value, and ReadContent also adds a line to the caller's list.
 */
#include "engine/core/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

std::string& ExecutablePath() {
    static std::string path;
    return path;
}

bool IsFolder(const std::filesystem::path& p) {
    // With an error code, a missing or unreadable path counts as no folder instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// The folder the running program lies in, links resolved; empty when unknown.
std::filesystem::path ExecutableFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (const fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec && self.is_absolute()) {
        return self.parent_path();
    }
#endif
    if (ExecutablePath().empty()) return {};
    fs::path exe = fs::absolute(fs::path(ExecutablePath()), ec);
    if (ec) return {};
    // When links cannot be resolved, the absolute path from above stays in use.
    if (const fs::path real = fs::canonical(exe, ec); !ec) exe = real;
    return exe.parent_path();
}

}  // namespace

void DataFiles::SetExecutablePath(std::string_view path) { ExecutablePath() = std::string(path); }

std::string DataFiles::Folder(std::string_view name) {
    namespace fs = std::filesystem;
    const std::string variable = name == "content" ? "HEATWAVE_CONTENT"
                                 : name == "assets" ? "HEATWAVE_ASSETS"
                                                    : "";
    if (!variable.empty()) {
        if (const char* v = std::getenv(variable.c_str()); v && *v && IsFolder(v)) return v;
    }
    if (const fs::path exeDir = ExecutableFolder(); !exeDir.empty()) {
        if (const fs::path installed = (exeDir / ".." / "share" / "heatwave" / name).lexically_normal();
            IsFolder(installed)) {
            return installed.string();
        }
        fs::path dir = exeDir;
        // From /src/build/release/app this tries that folder, /src/build/release, /src/build and
        // /src, then gives up.
        for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (IsFolder(dir / name)) return (dir / name).string();
            // The root is its own parent, so without this the loop would test it again.
            if (dir == dir.parent_path()) break;
        }
    }
#ifdef HEATWAVE_SOURCE_DIR
    if (const fs::path p = fs::path(HEATWAVE_SOURCE_DIR) / name; IsFolder(p)) return p.string();
#endif
    if (const fs::path p = fs::path("/") / name; IsFolder(p)) return p.string();
    return {};
}

std::optional<std::string> DataFiles::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file sets the fail bit on `s`, not on `in`, and so yields an empty string, not
    // nullopt.
    if (in.bad()) return std::nullopt;
    return s.str();
}

}  // namespace engine

namespace engine {

std::optional<std::string> DataFiles::ReadContent(const std::string& folder, std::string_view file,
                                                  std::string_view fallback, std::vector<std::string>& problems) {
    const std::string path = folder + "/" + std::string(file);
    auto text = ReadText(path);
    if (!text) problems.push_back(std::string(file) + ": cannot be read at " + path + "; " + std::string(fallback));
    return text;
}

}  // namespace engine
