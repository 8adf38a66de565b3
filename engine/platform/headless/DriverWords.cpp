#include "engine/platform/headless/DriverWords.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the word is written as a decimal number: [+-] digits [. digits] [e [+-] digits],
// with digits on at least one side of the point. strtod alone would also take "inf",
// "nan" and hexadecimal, which no script means as a count or an amount.
bool LooksDecimal(std::string_view w) {
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < w.size() && IsDigit(w[i])) ++i, ++digits;
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && IsDigit(w[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < w.size() && IsDigit(w[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == w.size();
}

// A range's bound as a script would write it: 10000000, -1000, 0.5.
std::string Bound(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

}  // namespace

DriverWords::DriverWords(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words_.push_back(line.substr(start, i - start));
    }
}

std::string DriverWords::Echo(std::string_view text) {
    if (text.size() <= kEchoBytes) return std::string(text);
    std::size_t cut = kEchoBytes;
    // Back to the start of a UTF-8 character (at most three continuation bytes).
    for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

std::string DriverWords::Number(std::string_view command, std::string_view name, std::string_view word,
                                const NumberRange& range, double& out) {
    const std::string where = std::string(command) + " " + std::string(name) + ": ";
    if (!LooksDecimal(word)) return where + "\"" + Echo(word) + "\" is not a number";
    // Checked as decimal above, so strtod reads exactly the word; beyond a double it
    // answers HUGE_VAL with ERANGE, which is out of range like any other too large value.
    // (A word of digits is at most a line long: strtod reads it once.)
    const std::string text(word);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    const bool overflow = errno == ERANGE && std::fabs(v) > 1.0;
    if (overflow || !std::isfinite(v) || v < range.min || v > range.max) {
        return where + Echo(word) + " is out of range " + Bound(range.min) + ".." + Bound(range.max);
    }
    if (range.whole && v != std::floor(v)) return where + Echo(word) + " is not a whole number";
    out = v;
    return {};
}

Node* DriverWords::Find(Scene& scene, std::string_view path, std::string* missing) {
    Node* n = &scene.root();
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t slash = path.find('/', i);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > i) {
            const std::string_view name = path.substr(i, end - i);
            Node* child = n->FindChild(name);
            if (!child) {
                if (missing) {
                    const std::string parent = n->Path();
                    *missing = parent.empty() ? "the scene root has no " + Echo(name)
                                              : Echo(parent) + " has no " + Echo(name);
                }
                return nullptr;
            }
            n = child;
        }
        i = end + 1;
    }
    return n;
}

Node* DriverWords::FindTarget(Scene& scene, std::string_view command, std::string_view path, std::string& error) {
    const std::string where = std::string(command) + " " + Echo(path) + ": ";
    std::string missing;
    Node* node = Find(scene, path, &missing);
    if (!node) {
        error = where + "missing (" + missing + ")";
        return nullptr;
    }
    if (node == &scene.root()) {
        error = where + "the path names the scene root, which is no node on screen";
        return nullptr;
    }
    return node;
}

}  // namespace engine
