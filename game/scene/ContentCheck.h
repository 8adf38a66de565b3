// game/scene/ContentCheck.h — the whole content folder checked before the game starts.
//
// Every file of content/ goes through its own reader and its rules (docs/content.md), and
// the names one file gives another are checked across them: an item's card, the home's
// place and bed, the cards' places. A program that shows the game refuses to start on
// content with any problem: it says what is wrong, file by file and entry by entry, rather
// than play a game that quietly lost a food, a card or the automatic save.
//
//     const std::vector<std::string> problems = ContentCheck::Folder(dir);
//     if (!problems.empty()) std::fputs(ContentCheck::Report(problems, dir).c_str(), stderr);
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace game {

class ContentCheck {
public:
    // The files of a content folder, each with its reader.
    static constexpr std::array<const char*, 9> kFiles{"game.json",     "map.json",   "actions.json",
                                                       "items.json",    "weather.json", "sidegame.json",
                                                       "intro.json",    "notes.json", "sounds.json"};
    // File name → its text.
    using Texts = std::map<std::string, std::string>;

    // Reads every file of `folder` (an unreadable one is a problem) and checks them.
    static std::vector<std::string> Folder(const std::string& folder);
    // Every problem of the texts, one line each naming the file, the entry and the member.
    // Only the files given are checked, and the names between two files only when both are
    // given (Folder gives them all).
    static std::vector<std::string> Check(const Texts& texts);

    // What the player and the log are told: a heading, the first `shown` problems and how
    // many more there are, and what to do.
    static std::string Report(const std::vector<std::string>& problems, const std::string& folder,
                              std::size_t shown = 12);
};

}  // namespace game
