// engine/platform/headless/DriverWords.h — one driver command line, read alike for every command.
//
// Every command of the driver (and the web page's own `where` and `device`) reads its
// line through this: the same words, the same numbers, the same paths and the same short
// echo of what it could not take.
//
// Words are separated by white space (spaces, tabs, a stray carriage return).
//
// A number is written in decimal: an optional sign, digits with an optional fraction, an
// optional exponent ("5", "-0.25", "+1e3", ".5"). Anything else ("ten", "nan", "inf",
// "0x10", "1,5") is not a number; a number beyond the argument's range (1e308 for a wheel
// turn, -1 for a frame count, 1e999 for anything) is out of range, never "not a number".
// Arguments that count something take whole numbers only ("1e3" is 1000, "1.5" is not).
//
// A path is node names joined by slashes. Empty names mean nothing: a leading, trailing
// or repeated slash is dropped ("/Phone//Apps/" is "Phone/Apps"), and a path of slashes
// alone names the scene root. Every command that takes a path finds its node this way.
//
// An answer repeats at most kEchoBytes of what it quotes, so a runaway line gets a short
// answer; reading a line takes time in proportion to its length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

// The values a numeric argument may take.
struct NumberRange {
    double min = 0.0;
    double max = 0.0;
    bool whole = false;  // a count: no fraction
};

class DriverWords {
public:
    // The words are views into `line`, which must outlive them.
    explicit DriverWords(std::string_view line);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    // The i-th word (0 is the command), or empty past the end.
    std::string_view operator[](std::size_t i) const { return i < words_.size() ? words_[i] : std::string_view(); }

    static constexpr std::size_t kEchoBytes = 80;
    // `text` as an answer repeats it: whole when short, else its first kEchoBytes (never
    // cutting a character in two) and "…".
    static std::string Echo(std::string_view text);

    // Reads `word` as the argument `name` of command `command`. Empty on success (with
    // `out` set); otherwise the answer's error, one of
    //   "<command> <name>: \"<word>\" is not a number"
    //   "<command> <name>: <word> is out of range <min>..<max>"
    //   "<command> <name>: <word> is not a whole number"
    static std::string Number(std::string_view command, std::string_view name, std::string_view word,
                              const NumberRange& range, double& out);

    // The node a path names (the scene root for a path of slashes alone), or null, with
    // `missing` saying which name was not found.
    static Node* Find(Scene& scene, std::string_view path, std::string* missing = nullptr);
    // The node a command acts on: not the root, which is no node on screen. Null with
    // `error` set to "<command> <path>: missing (…)" or "<command> <path>: the path names
    // the scene root" otherwise.
    static Node* FindTarget(Scene& scene, std::string_view command, std::string_view path, std::string& error);

private:
    std::vector<std::string_view> words_;
};

}  // namespace engine
