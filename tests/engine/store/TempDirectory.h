// tests/engine/store/TempDirectory.h — a fresh folder per test, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace storetest {

// Owns one folder for its own lifetime. Creation can fail without throwing, so check Ok before
// relying on the path.
class TempDirectory {
public:
    TempDirectory() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "heatwave-store-XXXXXX").string();
        if (ec) pattern = "/tmp/heatwave-store-XXXXXX";
        // mkdtemp replaces the six X in the buffer itself and creates the folder, so `pattern`
        // holds the real name afterwards. On failure path_ stays empty.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDirectory() {
        // Nothing was created, so nothing may be deleted.
        if (path_.empty()) return;
        std::error_code ec;
        // Tests may leave read-only folders behind; open them up before removing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        // Each entry is opened up before the iterator advances, since that step is what descends
        // into a folder and needs its permissions.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    bool Ok() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace storetest
