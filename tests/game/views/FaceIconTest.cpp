/*
 * Checks how a face icon picks a sprite for an amount from a descending list of thresholds. Each
 * test adjusts the fixture's lists if it needs to, calls SetExpression and reads the sprite left
 * on the image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/views/FaceIcon.h"

namespace {

struct FaceFixture : ::testing::Test {
    engine::Scene scene{"S", nullptr, 1};
    engine::Image* image = nullptr;
    game::FaceIcon* face = nullptr;

    void SetUp() override {
        engine::Node* n = scene.CreateNode("Face");
        image = n->AddComponent<engine::Image>();
        face = n->AddComponent<game::FaceIcon>();
        face->image = image;
        face->sprites = {"FaceHot", "FaceWarm", "FaceFine", "FaceCold"};
        // Three thresholds split the range into four faces, so sprites needs one entry more than
        // values, and the order must stay descending.
        face->values = {36.0f, 30.0f, 24.0f};
        scene.Begin();
    }
};

// The first threshold the amount reaches gives the index, and equality counts: 30.0 takes index 1,
// 29.9 falls to index 2, and 23.9 passes all three to index 3.
TEST_F(FaceFixture, PicksTheFaceByDescendingThresholds) {
    struct Case {
        float amount;
        const char* sprite;
    };
    const Case cases[] = {
        {40.0f, "FaceHot"},  {36.0f, "FaceHot"},  {35.9f, "FaceWarm"}, {30.0f, "FaceWarm"},
        {29.9f, "FaceFine"}, {24.0f, "FaceFine"}, {23.9f, "FaceCold"}, {-5.0f, "FaceCold"},
    };
    for (const Case& c : cases) {
        face->SetExpression(c.amount);
        EXPECT_EQ(image->sprite, c.sprite) << c.amount;
    }
}

TEST_F(FaceFixture, WithoutThresholdsAlwaysTheFirstFace) {
    face->values.clear();
    for (const float amount : {-10.0f, 18.0f, 50.0f}) {
        face->SetExpression(amount);
        EXPECT_EQ(image->sprite, "FaceHot") << amount;
    }
}

TEST_F(FaceFixture, TooFewFacesForTheThresholdsShowsTheLastOneInsteadOfReadingPastTheList) {
    face->sprites = {"FaceHot", "FaceWarm"};
    face->SetExpression(10.0f);  // below all three thresholds: index 3
    EXPECT_EQ(image->sprite, "FaceWarm");
}

}  // namespace
