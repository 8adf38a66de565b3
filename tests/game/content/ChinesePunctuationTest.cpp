// Chinese texts take full-width punctuation (，：！？；). An ASCII one beside a Chinese
// character, or closing a Chinese sentence, reads as a typo in the game's font. Times such as
// 18:00 and numbers such as 1,000 keep theirs: ASCII on both sides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace {

bool IsHan(char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

bool IsAsciiMark(char32_t c) { return c == ',' || c == ':' || c == '!' || c == '?' || c == ';'; }

// The text as the player reads it: markup tags (<color=#…>, <br>) left out.
std::u32string Shown(const std::string& utf8) {
    std::u32string out;
    bool inTag = false;
    for (const char32_t c : engine::Utf8::Decode(utf8)) {
        if (c == '<') inTag = true;
        if (!inTag) out.push_back(c);
        if (c == '>') inTag = false;
    }
    return out;
}

// True when the text is Chinese and holds an ASCII , : ! ? ; that is not between two ASCII
// characters.
bool HasAsciiMarkInChinese(const std::string& utf8) {
    const std::u32string t = Shown(utf8);
    bool chinese = false;
    for (const char32_t c : t) chinese = chinese || IsHan(c);
    if (!chinese) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsAsciiMark(t[i])) continue;
        const bool asciiBefore = i > 0 && t[i - 1] < 0x80;
        const bool asciiAfter = i + 1 < t.size() && t[i + 1] < 0x80;
        if (!(asciiBefore && asciiAfter)) return true;
    }
    return false;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every string value of a content file, with where it is; the "_"-members are notes for
// the designers, never shown.
void ShownStrings(const nlohmann::json& v, const std::string& where, std::vector<std::string>& faults) {
    if (v.is_object()) {
        for (const auto& [key, member] : v.items()) {
            if (!key.starts_with("_")) ShownStrings(member, where + "." + key, faults);
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) ShownStrings(v[i], where + "[" + std::to_string(i) + "]", faults);
    } else if (v.is_string() && HasAsciiMarkInChinese(v.get<std::string>())) {
        faults.push_back(where + ": " + v.get<std::string>());
    }
}

// The string literals of one source file, joined per statement: a notice written as
// "您收入了<color=#" + price + "</color>!" is checked as the one sentence it makes
// (with a space for what lies between, so an English literal beside a Chinese one, as in
// Language::Choose, stays English).
// Comments are skipped; a statement ends at ; { or } outside a literal.
std::vector<std::pair<int, std::string>> Statements(const std::string& source) {
    std::vector<std::pair<int, std::string>> out;
    std::string joined;
    int line = 1, startLine = 1;
    const auto close = [&] {
        if (!joined.empty()) out.emplace_back(startLine, joined);
        joined.clear();
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            ++line;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i) {
                if (source[i] == '\n') ++line;
            }
            ++i;
        } else if (c == '\'') {
            for (++i; i < source.size() && source[i] != '\''; ++i) {
                if (source[i] == '\\') ++i;
            }
        } else if (c == '"') {
            if (joined.empty()) {
                startLine = line;
            } else {
                joined.push_back(' ');  // what stands between two literals is not known here
            }
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\') {
                    ++i;
                    continue;
                }
                joined.push_back(source[i]);
            }
        } else if (c == ';' || c == '{' || c == '}') {
            close();
        }
    }
    close();
    return out;
}

}  // namespace

TEST(ChinesePunctuation, TheRuleFlagsAsciiMarksInChineseOnly) {
    const struct {
        const char* text;
        bool flagged;
    } cases[] = {
        {"已到达购物中心,当日", true},
        {"开放时间:18点整", true},
        {"您收入了<color=#FF7F00FF>￥80</color>!", true},  // closes the sentence
        {"最高温：24°,最低温：22°。", true},                 // after a degree sign
        {"要喝水吗?", true},
        {"主人，当前忙，请等待其他活动完成...", false},
        {"开放时间：18:00-22:00", false},
        {"余额￥1,000。", false},
        {"It's hot: drink water!", false},  // no Chinese at all
        {"已上架<color=#FFFFFFFF>电风扇</color>，预估价格：<color=#FF7F00FF>￥50~90</color>！", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasAsciiMarkInChinese(c.text), c.flagged) << c.text;

    const auto statements = Statements(
        "// 注释,不算\n"
        "Post(\"近期收支：您收入了<color=#\" + price +\n"
        "     \"</color>!\");\n"
        "char c = '\"'; Post(\"好。\");\n");
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0], (std::pair<int, std::string>{2, "近期收支：您收入了<color=# </color>!"}));
    EXPECT_EQ(statements[1], (std::pair<int, std::string>{4, "好。"}));
}

TEST(ChinesePunctuation, EveryShownTextOfTheContentFiles) {
    const std::filesystem::path dir = std::filesystem::path(HEATWAVE_SOURCE_DIR) / "content";
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const nlohmann::json content = nlohmann::json::parse(Read(entry.path()), nullptr, false);
        ASSERT_FALSE(content.is_discarded()) << entry.path();
        ShownStrings(content, entry.path().filename().string(), faults);
    }
    EXPECT_GT(files, 0) << "no content files in " << dir;
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(ChinesePunctuation, EveryTextTheCodeWrites) {
    const std::filesystem::path root(HEATWAVE_SOURCE_DIR);
    std::vector<std::string> faults;
    int files = 0;
    for (const char* folder : {"game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            for (const auto& [line, text] : Statements(Read(entry.path()))) {
                if (HasAsciiMarkInChinese(text)) {
                    faults.push_back(std::filesystem::relative(entry.path(), root).string() + ":" +
                                     std::to_string(line) + ": " + text);
                }
            }
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(faults, std::vector<std::string>{});
}
