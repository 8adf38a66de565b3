/*
 * Assembles a question panel with a yes and a no button and wires their clicks. Build makes the
 * backing and the group, lets the caller fill the panel, then hands over to Answers, which can
 * also serve a node that already exists. Handlers are attached afterwards through OnAnswer.
 */
#include "game/ui/ConfirmPanel.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"

namespace game {

namespace {

// Makes one answer, placed x from the panel's middle: with the default look the centres lie at -88
// and 88, so two buttons 150 wide leave a gap of 26.
engine::Button* Answer(engine::Node* panel, const std::string& name, const std::string& caption, float x,
                       const ConfirmLook& look, engine::Color color, const std::string& sound) {
    engine::Button* button =
        UiFactory::TextButton(UiFactory::Box(panel, name, {0.5f, 0}, {x, look.answerBottom}, look.answerSize),
                              caption, color);
    // The sound name is captured by value because the click comes long after the caller's look may
    // be gone. Adding it here, while the button is being made, puts it ahead of the handlers
    // OnAnswer adds.
    if (!sound.empty()) button->onClick.Add([sound] { Feedback::Play(sound); });
    return button;
}

}  // namespace

ConfirmPanel ConfirmPanel::Build(engine::Node* parent, const ConfirmLook& look,
                                 const std::function<void(engine::Node*)>& body) {
    ConfirmPanel p;
    p.node = UiFactory::Place(parent, look.name, look.spot);
    UiFactory::Panel(p.node, look.color, palette::kCornerRadius, true)->raycastTarget = true;
    p.group = p.node->AddComponent<engine::CanvasGroup>();
    if (body) body(p.node);
    // Only the two buttons are taken over; assigning the whole result would lose the group, which
    // Answers leaves null.
    const ConfirmPanel answers = Answers(p.node, look);
    p.yes = answers.yes;
    p.no = answers.no;
    return p;
}

ConfirmPanel ConfirmPanel::Answers(engine::Node* parent, const ConfirmLook& look) {
    ConfirmPanel p;
    p.node = parent;
    p.yes = Answer(parent, look.yesName, look.yesCaption, -look.answerOffset, look, palette::kAccent, look.yesSound);
    p.no = Answer(parent, look.noName, look.noCaption, look.answerOffset, look, look.noColor, look.noSound);
    return p;
}

void ConfirmPanel::OnAnswer(std::function<void()> onYes, std::function<void()> onNo) const {
    // An empty handler is never added, since calling an empty std::function throws.
    if (onYes && yes) yes->onClick.Add(std::move(onYes));
    if (onNo && no) no->onClick.Add(std::move(onNo));
}

engine::Label* ConfirmPanel::Question(engine::Node* panel, const Spot& spot, std::string text) {
    return UiFactory::Text(UiFactory::Place(panel, "Question", spot), std::move(text), palette::kBodySize,
                           palette::kText, true, engine::TextAlignment::MiddleCenter);
}

}  // namespace game
