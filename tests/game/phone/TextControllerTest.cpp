#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/views/PhoneText.h"
#include "game/views/TextController.h"

using game::TextController;

namespace {

// A label with a typewriter. Frames of 1/64 s and an interval of 1/16 s are exact in
// binary, so each pause is a whole number of frames: 4 after a letter, 8 after a comma,
// 10 after a full stop.
struct Typewriter {
    engine::Scene scene{"Text", nullptr, 1};
    engine::Label* label = nullptr;
    TextController* text = nullptr;
    static constexpr float kFrame = 1.0f / 64.0f;

    explicit Typewriter(float interval = 0.0625f) {
        engine::Node* n = scene.CreateNode("Label");
        label = n->AddComponent<engine::Label>();
        text = n->AddComponent<TextController>();
        text->defaultInterval = interval;
        scene.Begin();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
    // The visible count after each frame until the reveal ends (at most `limit` frames).
    std::vector<int> Trace(int limit) {
        std::vector<int> counts{label->maxVisibleCharacters};
        for (int i = 0; i < limit && text->IsTyping(); ++i) {
            scene.Tick(kFrame);
            counts.push_back(label->maxVisibleCharacters);
        }
        return counts;
    }
};

// How many entries of a trace each visible count lasts.
std::vector<int> Runs(const std::vector<int>& counts) {
    std::vector<int> runs;
    for (std::size_t i = 0; i < counts.size();) {
        std::size_t j = i;
        while (j < counts.size() && counts[j] == counts[i]) ++j;
        runs.push_back(static_cast<int>(j - i));
        i = j;
    }
    return runs;
}

}  // namespace

TEST(TextController, PausesLongerAfterCommasAndFullStops) {
    struct Case {
        char32_t letter;
        float pause;  // in intervals of 0.05 s
    };
    const Case cases[] = {{U'热', 1}, {U'a', 1}, {U'7', 1}, {U'\u3001', 1}, {U'!', 1}, {U'\uFF0C', 2}, {U',', 2},
                          {U'\u3002', 2.5f}, {U'.', 2.5f}, {U':', 2.5f}, {U'\uFF1A', 2.5f}, {U' ', 0},
                          {U'\n', 0}, {U'\t', 0}, {U'\b', 0}};
    for (const Case& c : cases) {
        bool tag = false;
        int visible = 0;
        EXPECT_FLOAT_EQ(TextController::Interval(c.letter, 0.05f, tag, visible), c.pause * 0.05f)
            << static_cast<unsigned>(c.letter);
        EXPECT_EQ(visible, 1);
    }
    bool tag = false;
    int visible = 0;
    EXPECT_FLOAT_EQ(TextController::Interval(U'<', 0.05f, tag, visible), 0.0f);
    EXPECT_TRUE(tag);
    EXPECT_FLOAT_EQ(TextController::Interval(U'b', 0.05f, tag, visible), 0.0f);
    EXPECT_FLOAT_EQ(TextController::Interval(U'>', 0.05f, tag, visible), 0.0f);
    EXPECT_FALSE(tag);
    EXPECT_EQ(visible, 0);
}

TEST(TextController, RevealsLetterByLetterWithThePausesOfItsPunctuation) {
    Typewriter t;
    t.text->SetText("你好，世界。");
    // Each letter waits one interval, the comma two, the full stop two and a half, and
    // then the reveal ends (the last run holds the frame of the end as well).
    const std::vector<int> counts = t.Trace(200);
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(Runs(counts), (std::vector<int>{4, 4, 8, 4, 4, 11}));
    EXPECT_EQ(t.label->maxVisibleCharacters, 6);
    EXPECT_FALSE(t.text->IsTyping());
}

TEST(TextController, MarkupIsNeverShownAndCostsNoTime) {
    Typewriter t;
    t.text->SetText("<color=#FF0000FF>热</color>浪");
    const std::vector<int> counts = t.Trace(100);
    // Two letters, one interval each; the tags neither count nor wait.
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(Runs(counts), (std::vector<int>{4, 5}));
    EXPECT_EQ(t.label->maxVisibleCharacters, t.label->DisplayableCharacterCount());
}

TEST(TextController, SkipFreezesAndANewTextRestartsFromTheFirstLetter) {
    Typewriter t;
    t.text->SetText("一二三四五六");
    t.Frames(11);  // three letters by now
    EXPECT_EQ(t.label->maxVisibleCharacters, 3);
    t.text->Skip();
    t.Frames(50);
    EXPECT_EQ(t.label->maxVisibleCharacters, 3);
    t.text->SetText("一二三四五六");  // the same text: nothing happens
    t.Frames(50);
    EXPECT_EQ(t.label->maxVisibleCharacters, 3);

    t.text->SetText("七八九");
    EXPECT_EQ(t.label->maxVisibleCharacters, 1);
    t.Frames(100);
    EXPECT_EQ(t.label->maxVisibleCharacters, 3);

    t.text->ClearText();
    EXPECT_EQ(t.label->text, "");
}

TEST(TextController, AppendingTypesOnlyTheNewLineAndDropsTheOldStartOfALongText) {
    Typewriter t(0.0f);  // no typewriter for the first text
    t.text->SetText(std::string(4001, 'a'));
    t.text->defaultInterval = 0.0625f;
    t.text->AddText("热浪");
    EXPECT_EQ(t.label->text, std::string(2001, 'a') + "\n热浪");
    // 2001 letters and the line feed stay visible; the new line types in.
    EXPECT_EQ(t.label->maxVisibleCharacters, 2003);
    t.Frames(20);
    EXPECT_EQ(t.label->maxVisibleCharacters, t.label->DisplayableCharacterCount());
}

TEST(TextController, TheTicketWrapsAfterAMillion) {
    Typewriter t;
    t.text->CoroutineId(999999);
    t.text->Skip();
    EXPECT_EQ(t.text->CoroutineId(), 1000000);
    t.text->Skip();
    EXPECT_EQ(t.text->CoroutineId(), 0);
}

TEST(PhoneText, ASecondOneRemovesItself) {
    engine::Scene scene{"Phone", nullptr, 1};
    engine::Node* a = scene.CreateNode("A");
    a->AddComponent<engine::Label>();
    auto* first = a->AddComponent<game::PhoneText>();
    engine::Node* b = scene.CreateNode("B");
    b->AddComponent<engine::Label>();
    b->AddComponent<game::PhoneText>();
    scene.Begin();
    scene.Tick(0.01f);
    EXPECT_EQ(game::PhoneText::instance, first);
    EXPECT_EQ(scene.Find("B"), nullptr);
    EXPECT_NE(first->tmp_text, nullptr);
}
