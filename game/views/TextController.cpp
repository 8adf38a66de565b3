/*
 * Reveals a label's text by raising its visible-character limit from a timed coroutine. The whole
 * string is stored first; TextType then walks a decoded copy of it and asks Interval how long to
 * wait after each step. A running coroutine is stopped only by changing the ticket it compares
 * itself with.
 */
#include "game/views/TextController.h"

#include "engine/core/Node.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"

namespace game {

void TextController::Awake() {
    if (!tmp_text) tmp_text = node->GetComponent<engine::Label>();
}

float TextController::Interval(char32_t letter, float interval, bool& richText, int& visibleCount) {
    if (letter == U'>') {
        richText = false;
        return 0.0f;
    }
    if (letter == U'<') {
        richText = true;
        return 0.0f;
    }
    if (richText) return 0.0f;
    ++visibleCount;
    switch (letter) {
        case U'\b':
        case U'\t':
        case U'\n':
        case U' ':
            return 0.0f;
        case U'.':
        case U':':
        case U'\u3002':
        case U'\uFF1A':
            // At the default interval of 0.05 a full stop holds for 0.125 seconds and a comma for
            // 0.1.
            return 2.5f * interval;
        case U',':
        case U'\uFF0C':
            return 2.0f * interval;
        default:
            return interval;
    }
}

void TextController::SetText(const std::string& text) {
    // Setting the same text again returns here, so it does not restart a reveal.
    if (!tmp_text || tmp_text->text == text) return;
    tmp_text->text = text;
    if (defaultInterval > 0.0f) StartTextTYPE(0);
}

void TextController::AddText(const std::string& text) {
    if (!tmp_text) return;
    std::u32string old = engine::Utf8::Decode(tmp_text->text);
    // With 4100 code points the first 2000 go, 2100 stay, and the reveal starts at index 2100, the
    // added line break.
    if (old.size() > kTrimAbove) old.erase(0, kTrimBy);
    const int startFrom = static_cast<int>(old.size());
    tmp_text->text = engine::Utf8::Encode(old) + "\n" + text;
    StartTextTYPE(startFrom);
}

void TextController::ClearText() {
    CoroutineId(CoroutineId() + 1);
    // Cleared here because a reveal that has lost its ticket returns without touching the flag.
    typing_ = false;
    if (tmp_text) tmp_text->text.clear();
}

void TextController::Skip() {
    CoroutineId(CoroutineId() + 1);
    typing_ = false;
}

bool TextController::IsTextEqual(const std::string& text) const {
    return tmp_text && tmp_text->text.compare(text) == 0;
}

void TextController::StartTextTYPE(int startFrom) {
    // The ticket must advance before TextType is called, since that reads the current one as its
    // own.
    CoroutineId(CoroutineId() + 1);
    StartSequence(TextType(defaultInterval, startFrom));
}

engine::Sequence TextController::TextType(float interval, int startFrom) {
    const int ticket = CoroutineId();
    if (!tmp_text) co_return;
    typing_ = true;
    const std::u32string text = engine::Utf8::Decode(tmp_text->text);
    bool richText = false;
    int visible = startFrom;
    std::size_t at = startFrom > 0 ? static_cast<std::size_t>(startFrom) : 0;
    for (;;) {
        if (CoroutineId() != ticket) co_return;  // a newer reveal (or a cancel) owns the label
        if (at >= text.size()) {
            tmp_text->maxVisibleCharacters = tmp_text->DisplayableCharacterCount();
            typing_ = false;
            co_return;
        }
        // For "<b>Hi" the first step consumes all of "<b>" with no pause and no change to the
        // count; the next shows the H.
        float pause = Interval(text[at++], interval, richText, visible);
        // A whole tag goes in one step.
        while (richText && at < text.size()) pause = Interval(text[at++], interval, richText, visible);
        tmp_text->maxVisibleCharacters = visible;
        if (pause > 0.0f) co_await engine::WaitSeconds(pause);
    }
}

}  // namespace game
