// engine/core/Device.h — what the game may ask about the machine it runs on.
//
// The platform layer fills the facts once at start-up (the web shell from the browser,
// the desktop host from the window). The headless driver picks one of the named
// profiles instead, so a test can play the phone layout on a desktop machine.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// The strips along the screen's edges that the device covers or cuts away: a notch or
// camera hole, rounded corners, the home bar. Each is a distance in screen pixels (the
// same pixels as screenWidth and screenHeight, i.e. the canvas's drawing buffer on the
// web) from that edge inwards. No text or control should lie inside them; a background
// may. All zero on a desktop, and on a phone that reports none.
struct SafeAreaInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    bool operator==(const SafeAreaInsets&) const = default;
};

struct DeviceFacts {
    bool nativeHandheldBuild = false;  // built for a phone or tablet
    bool webBuild = false;             // running in a browser
    bool reportsHandheld = false;      // the device says it is a phone or tablet
    std::string operatingSystem;       // e.g. "Linux 6.1.0 x86_64", "Android OS 14"
    int screenWidth = 1920;            // pixels
    int screenHeight = 1080;
    // The margins of the view the game keeps its texts and controls out of; they follow
    // the screen (a turned phone moves its notch to a side).
    SafeAreaInsets safeArea;
};

class Device {
public:
    // The facts in force; before any Set or UseProfile, the "desktop" profile (the "web"
    // one in the web build) carrying this machine's real operating-system text.
    static const DeviceFacts& Current();
    static void Set(const DeviceFacts& facts);

    // Switches to a named profile: desktop, phone, phone-landscape, web, web-phone.
    // Returns false, changing nothing, for any other name.
    static bool UseProfile(std::string_view name);
    // The facts of a named profile without switching; false for an unknown name.
    static bool Profile(std::string_view name, DeviceFacts& out);
    static std::span<const std::string_view> ProfileNames();

    // Reads margins written "T,R,B,L" (top, right, bottom, left; whole pixels, 0 to
    // 8192), as the driver's --safe-area option takes them. False, leaving `out` as it
    // was, for anything else.
    static bool ParseSafeArea(std::string_view text, SafeAreaInsets& out);
    // Whether the margins leave some of a width × height screen uncovered.
    static bool SafeAreaFits(const SafeAreaInsets& insets, int width, int height);
};

}  // namespace engine
