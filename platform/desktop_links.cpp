/*
 * Handles requests to show or open a web address on the desktop. The web view records the address
 * and loads nothing, while both link openers first turn away anything that is not http or https.
 */
#include "platform/desktop_links.h"

#include <SDL.h>

#include "platform/url.h"
#include "runtime/runtime.h"

namespace platform {

void DesktopWebView::doLoadURL(const std::string& url) {
    RecordingWebView::doLoadURL(url);
    rt::debug("web view not available on this desktop; not loading " + url);
}

void SdlLinkOpener::doOpen(const std::string& url) {
    if (!isHttpUrl(url)) {
        rt::debug("link refused (only http and https are opened): " + url);
        return;
    }
    // SDL returns 0 on success; a failure is only logged, and the caller is not told.
    if (SDL_OpenURL(url.c_str()) != 0) rt::debug("link " + url + " could not be opened: " + SDL_GetError());
}

void LoggingLinkOpener::doOpen(const std::string& url) {
    if (!isHttpUrl(url)) {
        rt::debug("link refused (only http and https are opened): " + url);
        return;
    }
    RecordingLinkOpener::doOpen(url);
    rt::debug("link not opened without a window: " + url);
}

}  // namespace platform
