// game/views/IntroScript.h — the words of the introduction and of the note page.
//
// content/intro.json: the chat (bubbles in order, the player's first, the two sides
// taking turns), the guide pages, and the two timings; content/notes.json: the note
// page's title and paragraphs. Both files are outside input: the loads check them against
// their rules (docs/content.md); a missing or broken file, or a bad member, gives the
// built-in text below with one problem line each, so the game always has an introduction
// and a note page.
#pragma once

#include <string>
#include <vector>

#include "game/core/ContentSchema.h"

namespace game {

struct GuidePage {
    std::string title;
    std::string text;
    std::string icon;  // a sprite; may be empty
};

struct IntroScript {
    std::string contact = "阿杰";
    std::vector<std::string> conversation;
    std::vector<GuidePage> guide;
    float appearTime = 1.1f;
    float disappearTime = 0.8f;

    std::string noteTitle;
    std::vector<std::string> noteParagraphs;

    static const ContentSchema& IntroRules();
    static const ContentSchema& NoteRules();

    // intro.json from `contentDir`: the chat, the guide and the timings.
    static IntroScript LoadIntro(const std::string& contentDir, std::vector<std::string>& problems);
    // notes.json from `contentDir`: the note's title and paragraphs.
    static IntroScript LoadNote(const std::string& contentDir, std::vector<std::string>& problems);
    // The same from text; `file` names the source in problems. The rules are the loads'.
    static IntroScript ParseIntro(const std::string& text, const std::string& file, std::vector<std::string>& problems);
    static IntroScript ParseNote(const std::string& text, const std::string& file, std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static IntroScript ReadIntro(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
    static IntroScript ReadNote(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
    static IntroScript BuiltIn();
};

}  // namespace game
