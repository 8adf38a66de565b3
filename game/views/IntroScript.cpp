/*
 * Loads the introduction's and the note page's words from JSON and fills the gaps from built-in
 * text. A load reads the file, checks it against its schema and passes the text to a Parse method,
 * which hands the document to a Read method; that one builds the result and falls back to BuiltIn
 * where a list comes out empty. Failures are appended to the caller's problems list, and a script
 * is returned either way. The intro and the note are loaded separately, each into a script whose
 * other half stays built-in.
 */
#include "game/views/IntroScript.h"

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"

namespace game {

namespace {

void Note(std::vector<std::string>& problems, const std::string& file, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) problems.push_back(file + ": " + line);
}

}  // namespace

// The contact and the two timings are not set here; they come from the struct's own defaults.
IntroScript IntroScript::BuiltIn() {
    IntroScript s;
    s.conversation = {"我搬进城里了，口袋里只剩两百块。", "这个夏天可热了，照顾好自己，攒钱买台空调吧。"};
    s.guide = {{"四项状态", "顶部是钱、体温、体力和水分。别让自己热晕、累倒或者渴坏。", "icon_heat"},
               {"城市地图", "点地图上的地点前往，到了再点开行动卡片做事。", "icon_map"}};
    s.noteTitle = "生存指南";
    s.noteParagraphs = {"活过这个月：打工挣钱，照顾好体温、体力和水分，第8天中午交500元房租，钱不够就每天中午再交。"};
    return s;
}

// The schema is built on the first call and shared from then on, so the returned reference stays
// good.
const ContentSchema& IntroScript::IntroRules() {
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    // The timing limits are repeated in ReadIntro, which applies them to the values; change both
    // together.
    static const ContentSchema schema("intro.json", {
        Required("appearTime", T::Number, 0.05, 10),
        Required("disappearTime", T::Number, 0.05, 10),
        Required("contact", T::Text),
        Required("conversation", T::Array, 1),
        Required("conversation[]", T::Text),
        Required("guide", T::Array, 1),
        Required("guide[]", T::Object),
        Required("guide[].title", T::Text),
        Required("guide[].text", T::Text),
        Default("guide[].icon", T::String, "\"\""),
    });
    return schema;
}

const ContentSchema& IntroScript::NoteRules() {
    using rule::Required;
    using T = ContentType;
    static const ContentSchema schema("notes.json", {
        Required("title", T::Text),
        Required("paragraphs", T::Array, 1),
        Required("paragraphs[]", T::Text),
    });
    return schema;
}

IntroScript IntroScript::ParseIntro(const std::string& text, const std::string& file,
                                    std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    if (!parsed.Ok()) problems.push_back(file + ": " + parsed.Error() + "; the built-in introduction is used");
    // Text that does not parse is read as an empty object, so a broken file takes the same path to
    // the built-in words as one with nothing in it.
    return ReadIntro(parsed.Ok() ? parsed.Json() : nlohmann::json::object(), file, problems);
}

IntroScript IntroScript::ReadIntro(const nlohmann::json& doc, const std::string& file,
                                   std::vector<std::string>& problems) {
    const IntroScript fallback = BuiltIn();
    IntroScript s = fallback;
    // The lists start empty, unlike the other members, so that being empty after the read shows
    // the file gave nothing usable.
    s.conversation.clear();
    s.guide.clear();
    engine::JsonReader r(doc);
    r.Read("contact", s.contact);
    r.Read("appearTime", s.appearTime, 0.05f, 10.0f);
    r.Read("disappearTime", s.disappearTime, 0.05f, 10.0f);
    r.Array("conversation", s.conversation);
    r.Array("guide", s.guide, [](engine::JsonReader& e, GuidePage& page) {
        e.Read("title", page.title);
        e.Read("text", page.text);
        e.Read("icon", page.icon);
    });
    Note(problems, file, r.Problems());
    // A page with a title or a text is kept; an icon alone does not save it.
    std::erase_if(s.guide, [](const GuidePage& p) { return p.title.empty() && p.text.empty(); });
    // Sides go by position, so dropping a bubble moves the later ones across: with the second of
    // three empty, the third becomes the second and changes sides. This must come before the
    // fallback below, so that a list of nothing but empty texts counts as empty.
    std::erase_if(s.conversation, [](const std::string& t) { return t.empty(); });
    if (s.conversation.empty()) s.conversation = fallback.conversation;
    // The guide needs a page to tap away, or the game would never start its clock.
    if (s.guide.empty()) s.guide = fallback.guide;
    return s;
}

IntroScript IntroScript::ParseNote(const std::string& text, const std::string& file,
                                   std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    if (!parsed.Ok()) problems.push_back(file + ": " + parsed.Error() + "; the built-in note is used");
    return ReadNote(parsed.Ok() ? parsed.Json() : nlohmann::json::object(), file, problems);
}

IntroScript IntroScript::ReadNote(const nlohmann::json& doc, const std::string& file,
                                  std::vector<std::string>& problems) {
    const IntroScript fallback = BuiltIn();
    IntroScript s = fallback;
    s.noteParagraphs.clear();
    engine::JsonReader n(doc);
    n.Read("title", s.noteTitle);
    n.Array("paragraphs", s.noteParagraphs);
    Note(problems, file, n.Problems());
    // Empty paragraphs go first, so that a list made up of them also gets the built-in note.
    std::erase_if(s.noteParagraphs, [](const std::string& t) { return t.empty(); });
    if (s.noteParagraphs.empty()) s.noteParagraphs = fallback.noteParagraphs;
    // A title given as an empty text is replaced too, so the page keeps a heading.
    if (s.noteTitle.empty()) s.noteTitle = fallback.noteTitle;
    return s;
}

IntroScript IntroScript::LoadIntro(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "intro.json", "the built-in introduction is used",
                                                     problems);
    // An empty object parses cleanly, so a missing file gives built-in words without a parse error
    // on top.
    if (!text) return ParseIntro("{}", "intro.json", problems);
    // The check adds to the problems and does not decide anything: the text is parsed whatever it
    // finds, and good members of a partly bad file can still be used.
    IntroRules().CheckText(*text, problems);
    return ParseIntro(*text, "intro.json", problems);
}

IntroScript IntroScript::LoadNote(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "notes.json", "the built-in note is used", problems);
    if (!text) return ParseNote("{}", "notes.json", problems);
    // As with the introduction, the findings are reported and reading goes on.
    NoteRules().CheckText(*text, problems);
    return ParseNote(*text, "notes.json", problems);
}

}  // namespace game
