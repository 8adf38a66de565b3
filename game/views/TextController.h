// game/views/TextController.h — a label that types its text out letter by letter.
//
// Every visible letter comes into view and is followed by a pause: the interval after
// most letters, twice as long after a comma, two and a half times after a full stop or
// a colon, none after spaces and line breaks (they appear together with the next
// letter). Rich-text markup ("<color=#...>", "<br>") is never shown and costs no time.
//
// Each reveal runs under a ticket (CoroutineId). Starting or cancelling a reveal takes
// the next ticket, and a running reveal stops at its next step once the ticket is no
// longer its own, so at most one reveal drives the label. The ticket counts 0..1000000
// and then starts at 0 again.
//
// "Characters" are the text's code points, as the label counts them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class TextController : public engine::Component {
public:
    static constexpr int kMaxTicket = 1000000;
    static constexpr std::size_t kTrimAbove = 4000;  // AddText: longer texts lose their start
    static constexpr std::size_t kTrimBy = 2000;

    engine::Label* tmp_text = nullptr;  // taken from the same node when not given
    float defaultInterval = 0.05f;      // 0 or less: no typewriter

    int CoroutineId() const { return _CoroutineId; }
    void CoroutineId(int value) { _CoroutineId = value <= kMaxTicket ? value : 0; }

    void Awake() override;

    void SetText(const std::string& text);
    void AddText(const std::string& text);
    void ClearText();
    void Skip();
    bool IsTextEqual(const std::string& text) const;
    void StartTextTYPE(int startFrom);

    // The pause after `letter`; updates the markup flag and the visible count in place.
    static float Interval(char32_t letter, float interval, bool& richText, int& visibleCount);

    bool IsTyping() const { return typing_; }

protected:
    engine::Sequence TextType(float interval, int startFrom);

private:
    int _CoroutineId = 0;
    bool typing_ = false;
};

}  // namespace game
