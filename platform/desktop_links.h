#pragma once
#include <string>

#include "runtime/services.h"

namespace platform {

// The game-list view cannot be embedded on this desktop: the stand-in records the pages it
// is asked to load (with one debug line each) and raises the location-changing notice when
// asked to with changeLocation().
class DesktopWebView : public rt::RecordingWebView {
protected:
    void doLoadURL(const std::string& url) override;
};

// Opens web addresses in the system browser through SDL; anything but http and https is
// logged and refused.
class SdlLinkOpener : public rt::LinkOpener {
protected:
    void doOpen(const std::string& url) override;
};

// Headless runs never start a browser: links are only recorded and logged.
class LoggingLinkOpener : public rt::RecordingLinkOpener {
protected:
    void doOpen(const std::string& url) override;
};

}  // namespace platform
