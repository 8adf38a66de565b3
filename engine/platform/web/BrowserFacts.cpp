#include "engine/platform/web/BrowserFacts.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The version that follows `marker`, up to the first character that cannot be part of
// one; underscores (as iOS writes them) become dots. Empty when the marker is absent.
std::string VersionAfter(std::string_view text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string_view::npos) return {};
    std::string version;
    for (std::size_t i = at + marker.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            version += c;
        } else if ((c == '.' || c == '_') && !version.empty()) {
            version += '.';
        } else {
            break;
        }
    }
    while (!version.empty() && version.back() == '.') version.pop_back();
    return version;
}

std::string WithVersion(std::string name, const std::string& version) {
    if (!version.empty()) name += " " + version;
    return name;
}

// Desktop Safari on an iPad: a "Macintosh" that takes several fingers.
bool IpadAsMac(std::string_view ua, int maxTouchPoints) { return Contains(ua, "Macintosh") && maxTouchPoints > 1; }

std::string WindowsName(std::string_view ua) {
    const std::string nt = VersionAfter(ua, "Windows NT ");
    std::string name = "Windows";
    // Windows 11 still reports NT 10.0, so "10" is the honest answer for both.
    if (nt == "10.0") {
        name += " 10";
    } else if (nt == "6.3") {
        name += " 8.1";
    } else if (nt == "6.2") {
        name += " 8";
    } else if (nt == "6.1") {
        name += " 7";
    } else if (!nt.empty()) {
        name += " NT " + nt;
    }
    if (Contains(ua, "Win64") || Contains(ua, "WOW64") || Contains(ua, "x64")) name += " 64bit";
    return name;
}

}  // namespace

std::string BrowserFacts::OperatingSystem(std::string_view ua, int maxTouchPoints) {
    // Order matters: Android user agents also say "Linux", iOS ones also say "Mac OS X".
    if (Contains(ua, "Android")) return WithVersion("Android OS", VersionAfter(ua, "Android "));
    if (Contains(ua, "iPad")) return WithVersion("iPadOS", VersionAfter(ua, "CPU OS "));
    if (Contains(ua, "iPhone") || Contains(ua, "iPod")) return WithVersion("iOS", VersionAfter(ua, "iPhone OS "));
    if (IpadAsMac(ua, maxTouchPoints)) return WithVersion("iPadOS", VersionAfter(ua, "Version/"));
    if (Contains(ua, "Windows")) return WindowsName(ua);
    if (Contains(ua, "CrOS")) return "Chrome OS";
    if (Contains(ua, "Mac OS X")) return WithVersion("Mac OS X", VersionAfter(ua, "Mac OS X "));
    if (Contains(ua, "Linux")) {
        for (const char* machine : {"x86_64", "aarch64", "armv7l", "i686"}) {
            if (Contains(ua, machine)) return std::string("Linux ") + machine;
        }
        return "Linux";
    }
    return "Unknown";
}

bool BrowserFacts::HandheldUserAgent(std::string_view ua, int maxTouchPoints) {
    for (const char* mark : {"Android", "iPhone", "iPad", "iPod", "Mobile", "Silk", "Kindle", "Opera Mini",
                             "IEMobile", "BlackBerry"}) {
        if (Contains(ua, mark)) return true;
    }
    return IpadAsMac(ua, maxTouchPoints);
}

SafeAreaInsets BrowserFacts::InsetsInPixels(double top, double right, double bottom, double left,
                                            double pixelsPerCss, int limitX, int limitY) {
    if (!std::isfinite(pixelsPerCss) || pixelsPerCss <= 0.0) pixelsPerCss = 1.0;
    const auto pixels = [pixelsPerCss](double css, int limit) {
        if (!std::isfinite(css) || css <= 0.0) return 0;
        // A hair under a whole pixel after scaling is that pixel, not the next one.
        const double scaled = std::ceil(css * pixelsPerCss - 1e-6);
        return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(std::max(limit, 0))));
    };
    return {pixels(top, limitY), pixels(right, limitX), pixels(bottom, limitY), pixels(left, limitX)};
}

DeviceFacts BrowserFacts::From(const BrowserReport& report) {
    DeviceFacts facts;
    facts.nativeHandheldBuild = false;
    facts.webBuild = true;
    facts.reportsHandheld = report.coarsePointer || HandheldUserAgent(report.userAgent, report.maxTouchPoints);
    facts.operatingSystem = OperatingSystem(report.userAgent, report.maxTouchPoints);
    const double ratio = std::isfinite(report.devicePixelRatio) && report.devicePixelRatio > 0.0
                             ? report.devicePixelRatio
                             : 1.0;
    // A hidden or not yet laid-out page reports 0 × 0; one pixel keeps every aspect finite.
    const auto pixels = [ratio](double css) {
        if (!std::isfinite(css) || css <= 0.0) return 1;
        return std::clamp(static_cast<int>(std::lround(css * ratio)), 1, 32768);
    };
    facts.screenWidth = pixels(report.viewportWidth);
    facts.screenHeight = pixels(report.viewportHeight);
    return facts;
}

}  // namespace engine
