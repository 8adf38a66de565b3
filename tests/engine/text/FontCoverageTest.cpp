// tests/engine/text/FontCoverageTest.cpp — every character the game can show has a glyph
// in both shipped faces.
//
// The characters are gathered the way tools/assets/make_font.py gathers them: the strings
// of content/**/*.json and the string literals of game/, app/ and engine/, plus the fixed
// punctuation set. When this fails, re-run the script and commit the fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestFonts.h"

namespace {

namespace fs = std::filesystem;

// Asked of both faces whether or not a scanned literal uses them. GatherCharacters passes the
// bytes to Utf8::Decode, so this narrow literal has to reach the program as UTF-8.
const char* const kPunctuation = "，。！？；：、“”‘’（）《》【】…—·～￥％＋－×÷°「」『』〈〉〔〕–‐";

// Never drawn, so never asked of the font: controls, format characters, separators.
bool Wanted(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    if (cp == 0xAD || cp == 0x061C || cp == 0x180E || cp == 0xFEFF) return false;
    // Zero-width and direction marks, the line and paragraph separators, and invisible operators.
    // Visible blanks such as U+0020 and U+3000 pass, so the fonts must map those too.
    if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064)) return false;
    if (cp >= 0x2066 && cp <= 0x206F) return false;
    if ((cp >= 0xFFF9 && cp <= 0xFFFB) || cp == 0xE0001 || (cp >= 0xE0020 && cp <= 0xE007F)) return false;
    // Surrogates are halves of UTF-16 pairs, not characters, so no font can map them.
    return !(cp >= 0xD800 && cp <= 0xDFFF);
}

// One forward pass over the text with a single cursor, i_. Each helper is entered with i_ on (for
// Quoted, just after) the opening mark and leaves it past what it consumed, adding to out_ as it
// goes. The scanner holds only a view, so the text must live until Scan returns; Scan hands back
// its own copy of the result, which may outlive both.
class LiteralScanner {
public:
    explicit LiteralScanner(std::string_view text) : text_(text) {}

    // The characters inside string literals: "..." with C++/JSON escapes (JSON's
    // surrogate pairs too) and raw strings R"d(...)d"; comments and character literals
    // are skipped.
    std::u32string Scan() {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            // Comments are tested before quotes, so an apostrophe or quote inside a comment opens
            // nothing. Two slashes inside a string never reach this test, because Quoted consumes
            // the whole literal first.
            if (StartsWith("//")) {
                const std::size_t end = text_.find('\n', i_);
                i_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (StartsWith("/*")) {
                const std::size_t end = text_.find("*/", i_ + 2);
                i_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else if (c == 'R' && i_ + 1 < text_.size() && text_[i_ + 1] == '"' && RawPrefixOk()) {
                // Must be tried before the plain quote. Otherwise the R would be stepped over and
                // the body read with escapes, ending at its first inner quote.
                Raw();
            } else if (c == '"') {
                // Quoted takes a quote as the end of the literal, so the opening one has to be
                // passed first.
                ++i_;
                Quoted();
            } else if (c == '\'') {
                CharacterLiteral();
            } else {
                ++i_;
            }
        }
        return out_;
    }

private:
    // substr throws when i_ lies beyond the end, so callers make sure it does not. With i_ exactly
    // at the end the view is empty and the answer is false.
    bool StartsWith(std::string_view s) const { return text_.substr(i_, s.size()) == s; }

    // Tells a raw string from an identifier that happens to end in R. After a space or bracket, or
    // after the last character of u8, u, U or L, the R is a prefix; in FOOR"x" the letter before
    // it is O, so the quote opens an ordinary string.
    bool RawPrefixOk() const {
        if (i_ == 0) return true;
        const char before = text_[i_ - 1];
        const bool identifier = std::isalnum(static_cast<unsigned char>(before)) || before == '_';
        return !identifier || before == '8' || before == 'u' || before == 'U' || before == 'L';
    }

    void Raw() {
        const std::size_t open = text_.find('(', i_ + 2);
        // C++ allows at most 16 delimiter characters. With no parenthesis in reach only the R is
        // skipped, and the next turn of Scan reads the quote as an ordinary literal.
        if (open == std::string_view::npos || open - (i_ + 2) > 16) {
            ++i_;
            return;
        }
        // R"xy(...)xy" gives the terminator )xy" so a bare quote or parenthesis in the body does
        // not end it.
        const std::string delimiter = ")" + std::string(text_.substr(i_ + 2, open - (i_ + 2))) + "\"";
        const std::size_t end = text_.find(delimiter, open + 1);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        // The body is decoded without looking at backslashes, which stand for themselves in a raw
        // string. An unterminated one runs to the end of the text.
        const std::u32string body = engine::Utf8::Decode(text_.substr(open + 1, stop - open - 1));
        out_ += body;
        i_ = end == std::string_view::npos ? text_.size() : end + delimiter.size();
    }

    void CharacterLiteral() {
        // A digit separator (1'000) has a digit or letter on both sides.
        if (i_ > 0 && std::isalnum(static_cast<unsigned char>(text_[i_ - 1])) && i_ + 1 < text_.size() &&
            std::isalnum(static_cast<unsigned char>(text_[i_ + 1]))) {
            ++i_;
            return;
        }
        // Skipping the literal whole keeps '"' from opening a string. A backslash takes the next
        // character with it, so '\'' ends at the right quote. A line end stops the search too, so
        // a stray apostrophe costs no more than its own line.
        std::size_t j = i_ + 1;
        while (j < text_.size() && text_[j] != '\'' && text_[j] != '\n') j += text_[j] == '\\' ? 2 : 1;
        i_ = j + 1;
    }

    // Reads exactly count digits without moving i_, and gives -1 if the text ends first or a
    // character is not a hex digit. 4E16 gives 19990. Callers ask for four digits at a time, which
    // keeps the value well inside an int.
    int Hex(std::size_t at, int count) const {
        if (at + static_cast<std::size_t>(count) > text_.size()) return -1;
        int value = 0;
        for (int k = 0; k < count; ++k) {
            const char h = text_[at + static_cast<std::size_t>(k)];
            const int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (d < 0) return -1;
            value = value * 16 + d;
        }
        return value;
    }

    void Add(long code) {
        if (code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) out_.push_back(static_cast<char32_t>(code));
    }

    void Quoted() {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            // A line end closes the literal as well, so an unbalanced quote cannot swallow the
            // rest of the file.
            if (c == '"' || c == '\n') {
                ++i_;
                return;
            }
            if (c != '\\') {
                // Next moves i_ past the bytes it decodes, so a multi-byte character is taken as
                // one.
                out_.push_back(engine::Utf8::Next(text_, i_));
                continue;
            }
            if (++i_ >= text_.size()) return;
            const char e = text_[i_++];
            if (e == 'x') {
                std::size_t j = i_;
                while (j < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[j]))) ++j;
                // The whole run of hex digits belongs to the escape, and the mask keeps its low
                // byte: \x41 gives A. Without digits nothing is added.
                if (j > i_) Add(std::stol(std::string(text_.substr(i_, j - i_)), nullptr, 16) & 0xFF);
                i_ = j;
            } else if (e == 'u') {
                int code = Hex(i_, 4);
                // i_ already stands after the u, so what follows a malformed escape is read as
                // plain characters.
                if (code < 0) continue;
                i_ += 4;
                if (code >= 0xD800 && code <= 0xDBFF && StartsWith("\\u")) {
                    const int low = Hex(i_ + 2, 4);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        i_ += 6;
                    }
                }
                Add(code);
            } else if (e == 'U') {
                // Eight digits could overflow an int, so they are read as two halves: 0001 and
                // F600 give 1 * 65536 + 0xF600 = 0x1F600.
                const int high = Hex(i_, 4), low = Hex(i_ + 4, 4);
                if (high < 0 || low < 0) continue;
                Add(static_cast<long>(high) * 65536 + low);
                i_ += 8;
            } else if (e >= '0' && e <= '7') {
                std::size_t j = i_;
                while (j < text_.size() && j < i_ + 2 && text_[j] >= '0' && text_[j] <= '7') ++j;
                // Octal takes up to three digits, the first of which is already in e, hence the
                // start at i_ - 1: \101 is 65, A.
                Add(std::stol(std::string(text_.substr(i_ - 1, j - i_ + 1)), nullptr, 8));
                i_ = j;
            } else if (e != '\n') {
                // \n \t and friends are controls (never drawn); the rest stand for themselves.
                const std::string_view controls = "ntrabfv";
                // A backslash before a line end does not come here; it adds nothing and the
                // literal continues on the next line.
                out_.push_back(controls.find(e) != std::string_view::npos ? U'\n' : static_cast<char32_t>(e));
            }
        }
    }

    std::string_view text_;
    std::size_t i_ = 0;
    std::u32string out_;
};

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as empty.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests folder is not listed, so emoji and rare characters in the tests are not asked of the
// fonts.
std::vector<fs::path> Sources(const fs::path& root) {
    std::vector<fs::path> files;
    const std::pair<const char*, std::vector<std::string>> folders[] = {
        {"content", {".json"}}, {"game", {".h", ".cpp"}}, {"app", {".h", ".cpp"}}, {"engine", {".h", ".cpp"}}};
    for (const auto& [folder, suffixes] : folders) {
        std::error_code error;
        // The error overload reports a missing folder as false instead of throwing, and the folder
        // is skipped.
        if (!fs::is_directory(root / folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            if (!entry.is_regular_file()) continue;
            const std::string suffix = entry.path().extension().string();
            if (std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end()) files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting makes the file named for each character the same on
    // every run.
    std::sort(files.begin(), files.end());
    return files;
}

// Each wanted character and the first file it was found in.
std::map<char32_t, std::string> GatherCharacters() {
    // emplace keeps the first entry, so the order of the steps decides the origin reported: ASCII,
    // then punctuation, then files in sorted order.
    std::map<char32_t, std::string> found;
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) found.emplace(cp, "printable ASCII");
    for (const char32_t cp : engine::Utf8::Decode(kPunctuation)) found.emplace(cp, "the punctuation set");
    const fs::path root(HEATWAVE_SOURCE_DIR);
    for (const fs::path& file : Sources(root)) {
        const std::string relative = fs::relative(file, root).string();
        for (const char32_t cp : LiteralScanner(ReadText(file)).Scan()) {
            if (Wanted(cp)) found.emplace(cp, relative);
        }
    }
    return found;
}

TEST(FontCoverage, ScannerReadsLiteralsLikeTheFontScript) {
    // The comments, the character literal holding a quote and the digit separator must all add
    // nothing. What remains is the escapes of the first string, the raw string with its inner
    // quote, then a surrogate pair and an octal escape.
    const std::string source =
        "// 注释\n/* 块 */ auto a = u8\"你好\\n\\u4E16\\x41\"; char c = '\"'; int n = 1'000;\n"
        "auto r = R\"xy(原\"始)xy\"; auto j = \"\\uD83D\\uDE00\\101\";";
    std::u32string expected = U"你好\n世A原\"始";
    expected += {0x1F600, U'A'};  // as a number: the font script reads this file too
    EXPECT_EQ(LiteralScanner(source).Scan(), expected);
}

TEST(FontCoverage, EveryCharacterTheGameShowsHasAGlyphInBothWeights) {
    const std::map<char32_t, std::string> characters = GatherCharacters();
    // U+0020 to U+007E make 95 characters. With an almost empty map the loop below would pass
    // without checking much.
    ASSERT_GT(characters.size(), 95u + 30u);
    const struct {
        const char* weight;
        const engine::Font& font;
    } faces[] = {{"Regular", heatwave_test::ShippedRegular()}, {"Bold", heatwave_test::ShippedBold()}};
    for (const auto& face : faces) {
        // Stops here with the load error, which says more than a list of missing characters would.
        ASSERT_TRUE(face.font.IsLoaded()) << face.weight << ": " << face.font.LoadError();
        std::string missing;
        int count = 0;
        for (const auto& [cp, where] : characters) {
            if (face.font.HasGlyph(cp)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            std::string character;
            engine::Utf8::Append(character, cp);
            missing += "\n  " + character + " (" + code + ") from " + where;
            ++count;
        }
        // Missing characters are collected and reported once per face, so a single run shows
        // everything to add.
        EXPECT_EQ(count, 0) << "NotoSansSC-" << face.weight << ".otf lacks " << count
                            << " character(s); run tools/assets/make_font.py and commit assets/fonts:" << missing;
    }
}

}  // namespace
