// game/scene/pages/NotePage.h — the note page (its app: Phone/Screen/Apps/NoteButton): how
// to play, from content/notes.json.
//
//   <pages>/NotePage/Body          the note, typed out by the phone text the first time
//   <pages>/NotePage/CloseButton   closes the page
//
// Opened and closed by GameSetting, like the settings page (built before it).
#pragma once

#include <string>
#include <vector>

namespace game {

struct PhoneAppBuild;
struct Subsystem;

class NotePage {
public:
    // The app: its icon and its page.
    static const Subsystem kEntry;

    static void Build(PhoneAppBuild& app);
    // The note as one text, a paragraph a line.
    static std::string Text(const std::vector<std::string>& paragraphs);
};

}  // namespace game
