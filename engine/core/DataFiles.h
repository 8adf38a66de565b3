// engine/core/DataFiles.h — finding and reading the shipped folders (content/, assets/).
//
// Looked up in order: the environment variable (HEATWAVE_CONTENT, HEATWAVE_ASSETS), the
// folder beside the executable or up to three levels above it (installed and build-tree
// runs), the source tree the program was built from, and the root of the web build's
// packed file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFiles {
public:
    // The program's own path, recorded once at start-up (argv[0]); optional.
    static void SetExecutablePath(std::string_view path);

    // The folder named `name` ("content" or "assets"), or an empty string if none exists.
    static std::string Folder(std::string_view name);

    // The whole file, or nothing if it cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);

    // A content file `<folder>/<file>`; when it cannot be read, one line naming the file,
    // where it was looked for and `fallback` (what the game does instead) joins `problems`.
    static std::optional<std::string> ReadContent(const std::string& folder, std::string_view file,
                                                  std::string_view fallback, std::vector<std::string>& problems);
};

}  // namespace engine
