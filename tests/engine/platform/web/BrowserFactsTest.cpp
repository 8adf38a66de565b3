// The browser's few clues decide the layout a visitor gets; a phone taken for a desktop
// gets a landscape screen it cannot read. Only the web build compiles the facts (they
// live with the web platform), so these run in the web build's engine tests under node.
#ifdef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/web/BrowserFacts.h"

namespace {

using engine::BrowserFacts;
using engine::BrowserReport;

constexpr const char* kAndroidChrome =
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/120.0.0.0 Mobile Safari/537.36";
constexpr const char* kIphoneSafari =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.2 Mobile/15E148 Safari/604.1";
constexpr const char* kIpadDesktopSafari =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/16.6 Safari/605.1.15";
constexpr const char* kWindowsChrome =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/120.0.0.0 Safari/537.36";
constexpr const char* kLinuxChromium =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36";

TEST(BrowserFactsTest, NamesTheSystemBehindTheBrowser) {
    EXPECT_EQ(BrowserFacts::OperatingSystem(kAndroidChrome, 5), "Android OS 14");
    EXPECT_EQ(BrowserFacts::OperatingSystem(kIphoneSafari, 5), "iOS 17.2");
    EXPECT_EQ(BrowserFacts::OperatingSystem(kWindowsChrome, 0), "Windows 10 64bit");
    EXPECT_EQ(BrowserFacts::OperatingSystem(kLinuxChromium, 0), "Linux x86_64");
    // The same text from a Mac and from an iPad asking for the desktop page.
    EXPECT_EQ(BrowserFacts::OperatingSystem(kIpadDesktopSafari, 0), "Mac OS X 10.15.7");
    EXPECT_EQ(BrowserFacts::OperatingSystem(kIpadDesktopSafari, 5), "iPadOS 16.6");
    EXPECT_EQ(BrowserFacts::OperatingSystem("", 0), "Unknown");
}

TEST(BrowserFactsTest, PhonesAndTabletsCountAsHandheld) {
    BrowserReport report;
    report.viewportWidth = 390;
    report.viewportHeight = 844;
    report.devicePixelRatio = 3;

    report.userAgent = kIphoneSafari;
    EXPECT_TRUE(BrowserFacts::From(report).reportsHandheld);

    // An iPad in desktop mode: a Mac user agent, but a finger for a pointer.
    report.userAgent = kIpadDesktopSafari;
    report.maxTouchPoints = 5;
    EXPECT_TRUE(BrowserFacts::From(report).reportsHandheld);

    // A touch screen whose browser says nothing about it still has a finger for a pointer.
    report.userAgent = kLinuxChromium;
    report.maxTouchPoints = 0;
    report.coarsePointer = true;
    EXPECT_TRUE(BrowserFacts::From(report).reportsHandheld);

    report.coarsePointer = false;
    EXPECT_FALSE(BrowserFacts::From(report).reportsHandheld);
    report.userAgent = kIpadDesktopSafari;  // a real Mac: no touch points
    EXPECT_FALSE(BrowserFacts::From(report).reportsHandheld);
}

TEST(BrowserFactsTest, ScreenIsTheViewportInDevicePixels) {
    BrowserReport report;
    report.userAgent = kAndroidChrome;
    report.viewportWidth = 412.4;
    report.viewportHeight = 915;
    report.devicePixelRatio = 2.625;
    const engine::DeviceFacts facts = BrowserFacts::From(report);
    EXPECT_TRUE(facts.webBuild);
    EXPECT_FALSE(facts.nativeHandheldBuild);
    EXPECT_EQ(facts.screenWidth, 1083);
    EXPECT_EQ(facts.screenHeight, 2402);
    EXPECT_LT(facts.screenWidth, facts.screenHeight);  // upright phone: portrait layout

    // A page not laid out yet, or a broken ratio, must not give a zero or negative size.
    report.viewportWidth = 0;
    report.viewportHeight = -5;
    report.devicePixelRatio = 0;
    const engine::DeviceFacts empty = BrowserFacts::From(report);
    EXPECT_EQ(empty.screenWidth, 1);
    EXPECT_EQ(empty.screenHeight, 1);
}

// An iPhone's notch and home bar arrive as CSS pixels; the game lays out in canvas pixels.
TEST(BrowserFactsTest, SafeAreaInsetsBecomeCanvasPixelsRoundedOutwards) {
    using engine::SafeAreaInsets;
    const struct {
        double top, right, bottom, left, ratio;
        SafeAreaInsets want;
    } cases[] = {
        {47, 0, 34, 0, 3.0, {141, 0, 102, 0}},        // upright iPhone
        {0, 47, 21, 47, 3.0, {0, 141, 63, 141}},      // turned sideways: the notch on a side
        {24.4, 0, 0, 0, 2.625, {65, 0, 0, 0}},       // 64.05 pixels: the notch's last row counts
        {20, 0, 0, 0, 2.5, {50, 0, 0, 0}},           // exactly whole stays whole
        {-3, NAN, INFINITY, 0, 2.0, {0, 0, 0, 0}},   // broken values are no margin
        {10, 0, 0, 0, 0.0, {10, 0, 0, 0}},           // a broken ratio counts as 1
        {5000, 5000, 0, 0, 3.0, {2532, 1170, 0, 0}}, // never wider than the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserFacts::InsetsInPixels(c.top, c.right, c.bottom, c.left, c.ratio, 1170, 2532), c.want)
            << c.top << "," << c.right << "," << c.bottom << "," << c.left << " x" << c.ratio;
    }
}

}  // namespace

#endif  // __EMSCRIPTEN__
