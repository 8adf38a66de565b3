/*
 * Checks how the data folder is chosen from three environment values. From takes them as
 * arguments, so a table can cover the order without touching the environment, while Resolve is
 * tried once against the real variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/DataDirectory.h"

using engine::DataDirectory;

namespace {

TEST(DataDirectory, FollowsTheOrderOfTheEnvironment) {
    const struct {
        const char* heatwave;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/srv/saves", "/x/data", "/home/a", "/srv/saves"},
        {"relative/saves", nullptr, nullptr, "relative/saves"},
        {"", "/x/data", "/home/a", "/x/data/heatwave"},
        {nullptr, "/x/data/", "/home/a", "/x/data/heatwave"},
        {nullptr, "", "/home/a", "/home/a/.local/share/heatwave"},
        // A relative XDG_DATA_HOME is invalid and so ignored.
        {nullptr, "data", "/home/a", "/home/a/.local/share/heatwave"},
        {nullptr, nullptr, "/home/a/", "/home/a/.local/share/heatwave"},
        {nullptr, nullptr, nullptr, "./heatwave-data"},
        {nullptr, "relative", "", "./heatwave-data"},
    };
    // The first value is used as it stands, even when relative, while the other two get a
    // subfolder added. Empty counts as unset, and a trailing slash does not double: "/x/data/"
    // gives "/x/data/heatwave".
    for (const auto& c : cases) {
        EXPECT_EQ(DataDirectory::From(c.heatwave, c.xdg, c.home), c.expected)
            << (c.heatwave ? c.heatwave : "(unset)") << " | " << (c.xdg ? c.xdg : "(unset)")
            << " | " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDirectory, ResolveReadsThisProcessEnvironment) {
    const char* const old = std::getenv("HEATWAVE_DATA_DIR");
    // Copied at once, since setenv may invalidate the pointer from getenv. The optional keeps
    // unset apart from set but empty, so the variable can be put back exactly.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("HEATWAVE_DATA_DIR", "/tmp/heatwave-elsewhere", 1);
    EXPECT_EQ(DataDirectory::Resolve(), "/tmp/heatwave-elsewhere");
    if (saved) {
        setenv("HEATWAVE_DATA_DIR", saved->c_str(), 1);
    } else {
        unsetenv("HEATWAVE_DATA_DIR");
    }
}

}  // namespace
