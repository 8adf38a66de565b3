/*
 * Checks that the process-wide device facts can be switched by profile name or replaced whole, and
 * that safe-area margins are parsed strictly. Device::UseProfile and Device::Set both change what
 * Device::Current returns, so the tests that call them use the DeviceTest fixture, which restores
 * the earlier facts afterwards. The DeviceSafeAreaTest cases only look at what ParseSafeArea and
 * SafeAreaFits return, and need no restoring.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

#include "engine/core/Device.h"

using engine::Device;
using engine::DeviceFacts;

namespace {

// Device facts are process-wide; every test leaves them as it found them.
class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::Set(saved); }
    // GoogleTest builds a new fixture for each test, so this copy is taken before the test body
    // can change anything. It has to be a value: a reference would follow the changes.
    const DeviceFacts saved = Device::Current();
};

TEST_F(DeviceTest, EveryProfileHasItsFacts) {
    const struct {
        const char* name;
        bool handheldBuild, web, reportsHandheld;
        int width, height;
        const char* os;  // null: this machine's own
    } cases[] = {
        {"desktop", false, false, false, 1920, 1080, nullptr},
        {"phone", true, false, true, 1080, 2340, "Android OS 14"},
        {"phone-landscape", true, false, true, 2340, 1080, "Android OS 14"},
        {"web", false, true, false, 1920, 1080, nullptr},
        {"web-phone", false, true, true, 1080, 2340, nullptr},
    };
    // Ties the table to the real list: a profile added without a row here fails at this line.
    ASSERT_EQ(Device::ProfileNames().size(), std::size(cases));
    for (const auto& c : cases) {
        ASSERT_TRUE(Device::UseProfile(c.name)) << c.name;
        const DeviceFacts& f = Device::Current();
        EXPECT_EQ(f.nativeHandheldBuild, c.handheldBuild) << c.name;
        EXPECT_EQ(f.webBuild, c.web) << c.name;
        EXPECT_EQ(f.reportsHandheld, c.reportsHandheld) << c.name;
        EXPECT_EQ(f.screenWidth, c.width) << c.name;
        EXPECT_EQ(f.screenHeight, c.height) << c.name;
        if (c.os) {
            EXPECT_EQ(f.operatingSystem, c.os) << c.name;
        }
        EXPECT_FALSE(f.operatingSystem.empty()) << c.name;
    }
    for (const std::string_view name : Device::ProfileNames()) {
        EXPECT_TRUE(Device::UseProfile(name)) << name;
    }
}

TEST_F(DeviceTest, UnknownProfileIsRefusedAndChangesNothing) {
    // Starts from "phone" because its facts differ from the desktop ones. A refused name that
    // quietly fell back to "desktop" would show up as a width of 1920.
    ASSERT_TRUE(Device::UseProfile("phone"));
    // Names must match exactly: case, a trailing space and a trailing newline all count.
    for (const char* name : {"", "Phone", "tablet", "phone ", "desktop\n"}) {
        EXPECT_FALSE(Device::UseProfile(name)) << name;
        EXPECT_TRUE(Device::Current().nativeHandheldBuild) << name;
        EXPECT_EQ(Device::Current().screenWidth, 1080) << name;
    }
}

TEST_F(DeviceTest, SetReplacesTheFactsTheGameSees) {
    DeviceFacts facts;
    facts.webBuild = true;
    facts.operatingSystem = "iPhone OS 17";
    facts.screenWidth = 390;
    facts.screenHeight = 844;
    Device::Set(facts);
    EXPECT_TRUE(Device::Current().webBuild);
    // Left at its default, and neither the web build nor the iPhone system name turns it on: Set
    // stores the facts as given.
    EXPECT_FALSE(Device::Current().reportsHandheld);
    EXPECT_EQ(Device::Current().operatingSystem, "iPhone OS 17");
    EXPECT_EQ(Device::Current().screenWidth, 390);
}

#ifndef __EMSCRIPTEN__
TEST_F(DeviceTest, TheDesktopProfileDescribesThisMachine) {
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    ASSERT_TRUE(Device::UseProfile("desktop"));
    const std::string& os = Device::Current().operatingSystem;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(os.rfind(name.sysname, 0), 0u) << os;
    EXPECT_NE(os.find(name.release), std::string::npos) << os;
}
#endif

}  // namespace

// The driver's --safe-area option: a phone's notch and home bar, written as CSS writes
// padding (top, right, bottom, left).
TEST(DeviceSafeAreaTest, ParsesFourMarginsAndRefusesAnythingElse) {
    // Four different non-zero values, so that a refused text which had already written some
    // margins would be noticed. "141,0,102" must not leave 141 behind in the first one.
    const engine::SafeAreaInsets untouched{1, 2, 3, 4};
    const struct {
        const char* text;
        bool ok;
        engine::SafeAreaInsets want;
    } cases[] = {
        {"141,0,102,0", true, {141, 0, 102, 0}},
        {"0,0,0,0", true, {0, 0, 0, 0}},
        {"0,132,63,132", true, {0, 132, 63, 132}},
        {"8192,0,0,8192", true, {8192, 0, 0, 8192}},
        {"", false, untouched},
        {"141,0,102", false, untouched},
        {"141,0,102,0,5", false, untouched},
        {"141,0,102,", false, untouched},
        {"-1,0,0,0", false, untouched},
        {"+1,0,0,0", false, untouched},
        {" 1,0,0,0", false, untouched},
        {"1 ,0,0,0", false, untouched},
        {"8193,0,0,0", false, untouched},
        {"1.5,0,0,0", false, untouched},
        {"99999999999,0,0,0", false, untouched},
        {"a,b,c,d", false, untouched},
    };
    // The table holds both sides of the upper limit: 8192 is accepted and 8193 refused.
    for (const auto& c : cases) {
        engine::SafeAreaInsets got = untouched;
        EXPECT_EQ(Device::ParseSafeArea(c.text, got), c.ok) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(DeviceSafeAreaTest, MarginsMustLeaveSomeScreen) {
    EXPECT_TRUE(Device::SafeAreaFits({141, 0, 102, 0}, 1080, 2340));
    EXPECT_TRUE(Device::SafeAreaFits({0, 0, 0, 0}, 1, 1));
    // 1200 + 1140 is exactly the height of 2340, so nothing is left; the next line does the same
    // across the width, 540 + 540 = 1080. Margins that just meet are already too large.
    EXPECT_FALSE(Device::SafeAreaFits({1200, 0, 1140, 0}, 1080, 2340));
    EXPECT_FALSE(Device::SafeAreaFits({0, 540, 0, 540}, 1080, 2340));
}

// The fixture sits in the unnamed namespace above but is still visible here, in the same
// translation unit.
TEST_F(DeviceTest, ProfilesHaveNoMarginsUntilGivenSome) {
    for (const std::string_view name : Device::ProfileNames()) {
        ASSERT_TRUE(Device::UseProfile(name));
        EXPECT_EQ(Device::Current().safeArea, engine::SafeAreaInsets{}) << name;
    }
}
