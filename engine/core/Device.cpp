/*
 * Keeps one process-wide set of device facts and builds the named profiles that can replace it.
 * Reads and writes both go through Facts(), which fills in the default on first use. The safe-area
 * helpers work on their arguments alone and leave the stored facts untouched.
 */
#include "engine/core/Device.h"

#include <sys/utsname.h>

#include <array>
#include <charconv>

namespace engine {

namespace {

// Profile compares against its own literals, so a new name has to be added in both places.
constexpr std::array<std::string_view, 5> kProfileNames = {"desktop", "phone", "phone-landscape",
                                                            "web", "web-phone"};

// "Linux 6.1.0-18-amd64 x86_64" on a desktop; what uname says, whatever the system.
std::string ThisSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    std::string text = name.sysname;
    text.append(" ").append(name.release).append(" ").append(name.machine);
    return text;
}

DeviceFacts Make(bool handheldBuild, bool web, bool reportsHandheld, std::string os, int width,
                 int height) {
    // safeArea keeps its zero default, so switching to a profile also drops margins set earlier.
    DeviceFacts facts;
    facts.nativeHandheldBuild = handheldBuild;
    facts.webBuild = web;
    facts.reportsHandheld = reportsHandheld;
    facts.operatingSystem = std::move(os);
    facts.screenWidth = width;
    facts.screenHeight = height;
    return facts;
}

DeviceFacts Default() {
#ifdef __EMSCRIPTEN__
    // The browser's own description arrives from the web shell through Set.
    DeviceFacts facts;
    // Profile fills a local object; UseProfile would call Set and re-enter Facts() while its
    // static is still being initialised.
    Device::Profile("web", facts);
    return facts;
#else
    return Make(false, false, false, ThisSystem(), 1920, 1080);
#endif
}

DeviceFacts& Facts() {
    static DeviceFacts facts = Default();
    return facts;
}

}  // namespace

const DeviceFacts& Device::Current() { return Facts(); }

void Device::Set(const DeviceFacts& facts) { Facts() = facts; }

bool Device::Profile(std::string_view name, DeviceFacts& out) {
    if (name == "desktop") {
        out = Make(false, false, false, ThisSystem(), 1920, 1080);
    } else if (name == "phone") {
        out = Make(true, false, true, "Android OS 14", 1080, 2340);
    } else if (name == "phone-landscape") {
        out = Make(true, false, true, "Android OS 14", 2340, 1080);
    } else if (name == "web") {
        out = Make(false, true, false, "Windows 10 64bit", 1920, 1080);
    } else if (name == "web-phone") {
        out = Make(false, true, true, "Android OS 14", 1080, 2340);
    } else {
        return false;
    }
    return true;
}

bool Device::UseProfile(std::string_view name) {
    DeviceFacts facts;
    if (!Profile(name, facts)) return false;
    Set(facts);
    return true;
}

std::span<const std::string_view> Device::ProfileNames() { return kProfileNames; }

bool Device::ParseSafeArea(std::string_view text, SafeAreaInsets& out) {
    // Parsed into a local array so that `out` keeps its old value on failure. "12,0,34,0" gives
    // top 12, right 0, bottom 34, left 0.
    int values[4] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return false;
            ++at;
        }
        // from_chars takes no "+" and no spaces; a "-" parses and is refused below.
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || next == at || values[i] < 0 || values[i] > 8192) return false;
        at = next;
    }
    // Text left after the fourth number, as in "1,2,3,4,5" or "1,2,3,4px", refuses the whole
    // string.
    if (at != end) return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool Device::SafeAreaFits(const SafeAreaInsets& insets, int width, int height) {
    // Strict comparison leaves at least one pixel each way: at width 1080, 540 + 539 fits and 540
    // + 540 does not.
    return insets.left + insets.right < width && insets.top + insets.bottom < height;
}

}  // namespace engine
