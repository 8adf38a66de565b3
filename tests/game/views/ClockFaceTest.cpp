/*
 * Checks how a clock face turns a ClockTime into text, hand and plate angles and a background
 * brightness. The text tests call ClockString on a bare face with no scene, since only the time
 * and the weekday characters go into the string. The others wire a label, an image, a camera and
 * three rects to a face, begin the scene, then call ChangeTime and read what it left in those
 * parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/state/ClockTime.h"
#include "game/views/ClockFace.h"

namespace {

using game::ClockTime;

// Day 0 is Sunday 23 June, and minutes are cut down to the ten below. Day 38 gives 23 + 38 = 61,
// two 30-day months past June with 1 left over, so 1 August; 38 % 7 = 3 makes it a Wednesday.
TEST(ClockFaceText, TimeDateAndWeekday) {
    const game::ClockFace face;
    struct Case {
        ClockTime at;
        const char* text;
    };
    const Case cases[] = {
        {{0, 5, 7}, "05:00 6月23日 周日"},
        {{0, 9, 59}, "09:50 6月23日 周日"},
        {{0, 10, 0}, "10:00 6月23日 周日"},
        {{0, 0, 9}, "00:00 6月23日 周日"},
        {{0, 23, 45}, "23:40 6月23日 周日"},
        {{6, 12, 0}, "12:00 6月29日 周六"},
        {{7, 12, 0}, "12:00 6月30日 周日"},
        {{8, 12, 0}, "12:00 7月1日 周一"},
        {{14, 12, 0}, "12:00 7月7日 周日"},
        {{30, 12, 0}, "12:00 7月23日 周二"},
        // Past the month's end the 30-day calendar carries on instead of showing "0日".
        {{37, 12, 0}, "12:00 7月30日 周二"},
        {{38, 12, 0}, "12:00 8月1日 周三"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face.ClockString(c.at), c.text) << c.at.Days() << " " << c.at.Hours() << ":" << c.at.Minutes();
    }
}

// Day 3 picks the entry at index 3, counted in characters and not in UTF-8 bytes: the
// two-character string has six bytes but no fourth character.
TEST(ClockFaceText, WeekdayCharactersComeFromTheSceneString) {
    game::ClockFace face;
    face.weekday = "SMTWTFS";
    EXPECT_EQ(face.ClockString({3, 8, 0}), "08:00 6月26日 周W");
    face.weekday = "日一";  // too short for Wednesday: nothing rather than garbage
    EXPECT_EQ(face.ClockString({3, 8, 0}), "08:00 6月26日 周");
}

struct ClockFaceFixture : ::testing::Test {
    engine::Scene scene{"S", nullptr, 1};
    game::ClockFace* face = nullptr;
    engine::Label* text = nullptr;
    engine::Image* back = nullptr;
    engine::Camera* camera = nullptr;
    engine::Node* plate = nullptr;
    engine::Node* hour = nullptr;
    engine::Node* minute = nullptr;

    void SetUp() override {
        camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        engine::Node* n = scene.CreateNode("Clock");
        back = n->AddComponent<engine::Image>();
        text = n->CreateChild("Text")->AddComponent<engine::Label>();
        plate = n->CreateChild("Plate");
        hour = n->CreateChild("Hour");
        minute = n->CreateChild("Minute");
        face = n->AddComponent<game::ClockFace>();
        face->ClockText = text;
        face->BackImage = back;
        face->mainCamera = camera;
        face->timePlate = &plate->rect;
        face->hourPointer = &hour->rect;
        face->minutePointer = &minute->rect;
        scene.Begin();
    }
};

// The hands turn by negative angles that are not wrapped: 15:30 puts the hour hand at -15.5 / 12 *
// 360 = -465 degrees. The plate turns the other way, once a day, from zero at 09:00, so 6.5 hours
// later it stands at 97.5.
TEST_F(ClockFaceFixture, HandsPlateAndText) {
    face->ChangeTime(ClockTime(2, 15, 30));
    EXPECT_EQ(text->text, "15:30 6月25日 周二");
    EXPECT_FLOAT_EQ(hour->rect.localRotation, -15.5f / 12.0f * 360.0f);
    EXPECT_FLOAT_EQ(minute->rect.localRotation, -180.0f);
    EXPECT_FLOAT_EQ(plate->rect.localRotation, (15.5f - 9.0f) / 24.0f * 360.0f);
    face->ChangeTime(ClockTime(2, 9, 0));
    EXPECT_FLOAT_EQ(plate->rect.localRotation, 0.0f);
    EXPECT_FLOAT_EQ(hour->rect.localRotation, -270.0f);
    EXPECT_FLOAT_EQ(minute->rect.localRotation, 0.0f);
}

// Brightness follows 0.25 + 0.75 * sin(180 degrees * h / 24), with h the hours since 02:00. At
// 08:00 h is 6, the sine of 45 degrees is 0.707 and the result about 0.78; 20:00 mirrors it at 135
// degrees.
TEST_F(ClockFaceFixture, BackgroundAndClearColourFollowTheDay) {
    struct Case {
        int h, m;
        float b;
    };
    const Case cases[] = {
        {2, 0, 0.25f},
        {14, 0, 1.0f},
        {8, 0, 0.25f + 0.75f * 0.70710678f},
        {20, 0, 0.25f + 0.75f * 0.70710678f},
        {0, 0, 0.25f + 0.75f * 0.25881904f},  // 22 hours after 02:00
    };
    for (const Case& c : cases) {
        face->ChangeTime(ClockTime(1, c.h, c.m));
        EXPECT_NEAR(back->color.r, c.b, 1e-5f) << c.h;
        EXPECT_EQ(back->color.r, back->color.g);
        EXPECT_EQ(back->color.r, back->color.b);
        EXPECT_EQ(back->color.a, 1.0f);
        EXPECT_EQ(camera->clearColor, back->color);
    }
}

}  // namespace
