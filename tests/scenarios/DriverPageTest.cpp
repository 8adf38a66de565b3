// The `page` values docs/driver.md names are the ones the driver gives: each is reported
// while its page is open, and nothing else is.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/DataFiles.h"
#include "tests/scenarios/ScenarioDriver.h"

namespace {

// Cuts the `page` row out of the driver's document and collects the backquoted words made of
// letters alone, leaving out the row's own name and null. The row must exist, as substr throws
// without it; an unreadable document gives an empty set, which can't match the pages found.
std::set<std::string> DocumentedPages() {
    const auto doc = engine::DataFiles::ReadText(std::string(HEATWAVE_SOURCE_DIR) + "/docs/driver.md");
    if (!doc) return {};
    const auto start = doc->find("| `page` |");
    const std::string row = doc->substr(start, doc->find('\n', start) - start);
    std::set<std::string> names;
    const std::regex value("`([A-Za-z]+)`");
    for (std::sregex_iterator it(row.begin(), row.end(), value), end; it != end; ++it) {
        if ((*it)[1] != "page" && (*it)[1] != "null") names.insert((*it)[1]);
    }
    return names;
}

}  // namespace

TEST(DriverDocs, ThePageValuesAreTheOnesTheDriverGives) {
    struct Case {
        const char* device;
        const char* button;  // under Phone/Screen/Apps
    };
    const Case cases[] = {{"desktop", "WeatherButton"}, {"phone", "WeatherButton"}, {"phone", "HealthButton"}};
    std::set<std::string> given;
    for (const Case& c : cases) {
        ScenarioDriver game(1, c.device);
        // No page is open before the tap, so the value read afterwards comes from the button.
        EXPECT_TRUE(game.Run("state")["page"].is_null()) << c.device;
        ASSERT_TRUE(game.Run(std::string("tap Phone/Screen/Apps/") + c.button)["ok"]) << c.device << " " << c.button;
        game.Run("frames 30");
        const auto page = game.Run("state")["page"];
        ASSERT_TRUE(page.is_string()) << c.device << " " << c.button;
        given.insert(page.get<std::string>());
    }
    // The last case ran as a phone, so the desktop profile is put back for whatever runs next in
    // this process.
    engine::Device::UseProfile("desktop");
    EXPECT_EQ(DocumentedPages(), given);
}
