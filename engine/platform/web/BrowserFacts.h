// engine/platform/web/BrowserFacts.h — the device facts of a browser, from what the page
// can see of it.
//
// The browser tells us little: its user-agent text, whether the primary pointer is coarse
// (a finger) and how many touch points it has, and the viewport's size in CSS pixels with
// the device-pixel ratio. Those are read by the web host; turning them into DeviceFacts
// is kept apart from any browser call so that it can be tested under node.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Device.h"

namespace engine {

struct BrowserReport {
    std::string userAgent;            // navigator.userAgent
    bool coarsePointer = false;       // matchMedia('(pointer: coarse)').matches
    int maxTouchPoints = 0;           // navigator.maxTouchPoints
    double viewportWidth = 0.0;       // window.innerWidth, CSS pixels
    double viewportHeight = 0.0;      // window.innerHeight, CSS pixels
    double devicePixelRatio = 1.0;    // window.devicePixelRatio
};

class BrowserFacts {
public:
    // webBuild is always true and nativeHandheldBuild false. The device counts as handheld
    // when its primary pointer is a finger or its user agent is a phone's or a tablet's.
    // The screen size is the viewport in device pixels: that is the shape the game is
    // laid out for, and unlike screen.width it follows a phone turned sideways on every
    // browser.
    static DeviceFacts From(const BrowserReport& report);

    // "Android OS 14", "iOS 17.2", "iPadOS 16.6", "Windows 10 64bit", "Mac OS X 10.15.7",
    // "Chrome OS", "Linux x86_64"; "Unknown" when the text names no system we know.
    static std::string OperatingSystem(std::string_view userAgent, int maxTouchPoints);

    // A phone's or a tablet's browser by its user agent. iPads ask for desktop pages and
    // call themselves "Macintosh"; their touch points give them away.
    static bool HandheldUserAgent(std::string_view userAgent, int maxTouchPoints);

    // The page's safe-area insets (env(safe-area-inset-*), CSS pixels) in the canvas's
    // pixels, `pixelsPerCss` of them to a CSS pixel. Rounded outwards, so that a margin
    // never falls short of the notch; a missing or broken value (NaN, negative) counts as
    // none, and no margin is wider than the screen: limitX pixels for the left and right
    // ones, limitY for the top and bottom.
    static SafeAreaInsets InsetsInPixels(double top, double right, double bottom, double left,
                                         double pixelsPerCss, int limitX, int limitY);
};

}  // namespace engine
