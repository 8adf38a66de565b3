/*
 * Forwards to whichever AudioManager and MessageManager instances exist; Refuse goes through Play
 * and Post, so either half still works without the other.
 */
#include "game/feedback/Feedback.h"

#include <utility>

#include "game/feedback/AudioManager.h"
#include "game/feedback/MessageManager.h"

namespace game {

void Feedback::Play(std::string_view sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName(sound);
}

void Feedback::Post(IconType icon, std::string text, float stay) {
    if (!MessageManager::instance) return;
    // Zero takes the timed overload, yet the feed swaps it for stayTime too.
    if (stay < 0.0f) {
        MessageManager::instance->AddMessage(icon, std::move(text));
    } else {
        MessageManager::instance->AddMessage(icon, std::move(text), stay);
    }
}

void Feedback::Refuse(IconType icon, std::string text, float stay) {
    Play("CantTip");
    Post(icon, std::move(text), stay);
}

}  // namespace game
