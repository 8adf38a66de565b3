/*
 * Alternates the shared status language between Chinese and English on taps, then refreshes the
 * caption and plays a click.
 */
#include "game/ui/SwitchLanguage.h"

#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"
#include "game/ui/Language.h"

namespace game {

void SwitchLanguage::Awake() {
    // Odd when English is in force, so the next tap picks Chinese.
    clickTimes = Language::version == LanguageEnum::english ? 1 : 0;
    if (caption) caption->text = CaptionText();
}

void SwitchLanguage::OnButtonClick() {
    Language::Set(clickTimes % 2 == 1 ? LanguageEnum::chinese : LanguageEnum::english);
    ++clickTimes;
    if (caption) caption->text = CaptionText();
    Feedback::Play("ButtonClick");
}

const char* SwitchLanguage::CaptionText() {
    return Language::version == LanguageEnum::chinese ? "状态用语：中文" : "状态用语：English";
}

}  // namespace game
