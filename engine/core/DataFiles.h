// engine/core/DataFiles.h — finding and reading the shipped folders (content/, assets/).
//
// Looked up in order:
//   1. the environment variable (HEATWAVE_CONTENT, HEATWAVE_ASSETS), when it names a folder;
//   2. ../share/heatwave/<name> from the executable's folder: an installed game
//      (/usr/bin/heatwave with /usr/share/heatwave, or any prefix `make install` was
//      given), wherever the prefix was moved to, since nothing of it is compiled in;
//   3. <name> in the executable's folder or up to three levels above it: a run from the
//      build tree (build/release/app/heatwave finds the source tree's folders);
//   4. the source tree the program was built from, when the build records it
//      (HEATWAVE_SOURCE_DIR: development builds and the tests; never a packaged one);
//   5. /<name>, the root of the web build's packed file system.
// The executable is found through /proc/self/exe where there is one, so that a program
// started through PATH (argv[0] "heatwave") or a link still finds its own prefix.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFiles {
public:
    // The program's own path, recorded once at start-up (argv[0]); used only where the
    // system cannot tell (no /proc/self/exe).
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
