// game/ui/ConfirmPanel.h — the confirmation panel of the interface kit: a rounded card
// over a page that asks one thing and takes a yes or a no ("要购买…吗？" with 购买 and
// 取消, the market's listing with 上架 and 下架/取消).
//
// What it makes, in this order on the panel's node: the backing (which takes the taps
// that land on the panel, so nothing under it is pressed through), a canvas group for
// the panel's flight in and out, whatever the caller's `body` puts on it, then the two
// answers along the bottom, the yes on the left. The answers' sounds play before their
// handlers; a panel whose controller plays its own sounds names none.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/ui/Palette.h"
#include "game/ui/UiFactory.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class Node;
}  // namespace engine

namespace game {

struct ConfirmLook {
    std::string name = "ConfirmPanel";  // the panel's node
    Spot spot;                          // where it sits on its page
    engine::Color color = engine::Color::White();

    std::string yesName = "ConfirmButton";
    std::string yesCaption = "确认";
    std::string noName = "CancelButton";
    std::string noCaption = "取消";
    engine::Color noColor = palette::kCancel;
    engine::Vector2 answerSize{150.0f, 72.0f};
    float answerOffset = 88.0f;  // each answer's centre from the panel's middle
    float answerBottom = 28.0f;  // the answers' lower edge above the panel's

    // Named sounds played on the answers; empty for none.
    std::string yesSound;
    std::string noSound;
};

class ConfirmPanel {
public:
    engine::Node* node = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;

    // Builds the panel on `parent` as the header says; `body` (may be empty) fills it
    // between the backing and the answers.
    static ConfirmPanel Build(engine::Node* parent, const ConfirmLook& look,
                              const std::function<void(engine::Node*)>& body = {});

    // The two answers alone, on a node that is its own panel (an action card asks on
    // itself): the same buttons, captions, colours and sounds as Build's, placed as the
    // look says (a caller with its own layout moves them after). `node` is `parent`;
    // there is no canvas group.
    static ConfirmPanel Answers(engine::Node* parent, const ConfirmLook& look);

    // What the answers do, after their sounds; a panel without an answer ignores its handler.
    void OnAnswer(std::function<void()> onYes, std::function<void()> onNo) const;

    // The question: bold body text, centred in its box, wrapping onto a second line when
    // a long name needs it.
    static engine::Label* Question(engine::Node* panel, const Spot& spot, std::string text = "");
};

}  // namespace game
