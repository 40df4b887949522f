#include "platform/frontend.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>

#include <SDL.h>

#include "platform/alert_overlay.h"
#include "platform/curl_web.h"
#include "platform/desktop_links.h"
#include "platform/device.h"
#include "platform/file_store.h"
#include "platform/sdl_sound.h"
#include "platform/window.h"
#include "runtime/driver.h"
#include "runtime/frame_profile.h"
#include "runtime/renderer.h"

// Sanitizer builds: the font and desktop-bus libraries keep caches until the process ends,
// which the leak checker would report at exit. Weak, so that a program may give its own.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace platform {

namespace {

std::string programName(int argc, char** argv) {
    std::string p = argc > 0 && argv[0] ? argv[0] : "sushi";
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Ends what runs beside the main thread before the runtime goes; the stores' queued writes
// land first, whatever ended the run.
void shutdownServices(rt::Services& s) {
    if (auto stores = std::dynamic_pointer_cast<FileStoreService>(s.stores)) stores->waitForWrites();
    if (auto web = std::dynamic_pointer_cast<CurlWebRequests>(s.web)) web->shutdown();
    if (auto sound = std::dynamic_pointer_cast<SdlSoundService>(s.sound)) sound->shutdown();
}

}  // namespace

rt::Services desktopServices(const AppOptions& o) {
    rt::Services s;
    s.stores = std::make_shared<FileStoreService>(o.dataDir.empty() ? defaultDataDir() : o.dataDir);
    if (o.headless) s.sound = std::make_shared<rt::SilentSoundService>();
    else s.sound = std::make_shared<SdlSoundService>();
    s.web = std::make_shared<CurlWebRequests>();
    s.webView = std::make_shared<DesktopWebView>();
    if (o.headless) s.links = std::make_shared<LoggingLinkOpener>();
    else s.links = std::make_shared<SdlLinkOpener>();
    s.alert = std::make_shared<OverlayAlertService>();
    s.lifecycle = std::make_shared<rt::Lifecycle>();
    s.device = deviceInfo(o);
    return s;
}

int runApp(int argc, char** argv, const std::function<void(rt::Runtime&)>& boot) {
    return runApp(argc, argv, Boot([&boot](rt::Runtime& rt, const AppOptions&) {
        if (boot) boot(rt);
    }));
}

int runApp(int argc, char** argv, const Boot& boot) {
    const std::string prog = programName(argc, argv);
    ParseResult parsed = parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << prog << ": " << parsed.error << " (see --help)\n";
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << usage(prog);
        return 0;
    }

    uint64_t seed = o.seed ? *o.seed : (o.headless ? 1 : std::random_device{}());
    // The game is played in portrait: the stage, and the window that shows it, take the
    // smaller side as their width, as the host measures the screen. The device still reports
    // the screen as the option gave it.
    rt::Runtime rt({std::min(o.screenWidth, o.screenHeight), std::max(o.screenWidth, o.screenHeight), seed},
                   desktopServices(o));
    rt.services().device.screenWidth = o.screenWidth;
    rt.services().device.screenHeight = o.screenHeight;
    // The program writes its debug lines (and a script's trace) out as they come and keeps
    // none: a long run must not grow.
    rt.log().setOutput(&std::cerr);
    rt.log().setKeeping(false);
    if (!o.script.empty()) rt.trace().setOutput(&std::cout);
    rt.trace().setKeeping(false);

    std::unique_ptr<GameWindow> window;
    if (!o.headless) {
        std::string why;
        window = GameWindow::open(rt, why);
        if (!window) {
            std::cerr << prog << ": no display to open the game window on (" << why
                      << "); use --headless to run without a window\n";
            shutdownServices(rt.services());
            return 2;
        }
        window->setFullRedraw(o.fullRedraw);
        if (auto sound = std::dynamic_pointer_cast<SdlSoundService>(rt.services().sound)) {
            std::string why;
            if (!sound->open(why)) rt::debug("no audio device (" + why + "); playing silent");
        }
    }
    if (!o.seed && !o.headless) rt::debug("random seed " + std::to_string(seed));

    if (boot) boot(rt, o);

    int code = 0;
    if (!o.script.empty()) {
        rt::ScriptDriver driver(rt, std::cout);
        rt::FrameProfile profile;
        std::unique_ptr<rt::FrameRenderer> offscreen;
        double stepStart = 0;
        if (window) {
            // The script drives the pointer; the window shows it at the game's pace.
            uint32_t next = SDL_GetTicks();
            driver.afterFrame = [&] {
                if (window->closed() || !window->pump(false)) return;
                window->render();
                next += 1000 / rt::kFrameRate;
                uint32_t now = SDL_GetTicks();
                if (next > now) SDL_Delay(next - now);
                else next = now;
            };
        }
        if (o.profile) {
            // Each frame drawn as the window would draw it: after its step, the stage at its
            // size, portrait whatever the screen's orientation (in the window itself when there
            // is one, as fast as it goes).
            if (!window) {
                offscreen = std::make_unique<rt::FrameRenderer>(rt.stage().stageWidth, rt.stage().stageHeight);
                offscreen->setFullRedraw(o.fullRedraw);
            }
            const rt::FrameRenderer& drawn = offscreen ? *offscreen : window->frames();
            profile.setDrawing(std::to_string(drawn.width()) + "x" + std::to_string(drawn.height()) +
                               (drawn.fullRedraw() ? " whole" : " in changed parts"));
            driver.beforeFrame = [&] { stepStart = rt::FrameProfile::nowMs(); };
            driver.afterFrame = [&] {
                double stepped = rt::FrameProfile::nowMs();
                if (offscreen) offscreen->render(rt.stage());
                else if (!window->closed() && window->pump(false)) window->render();
                profile.add(long(rt.clock().frame()), stepped - stepStart, rt::FrameProfile::nowMs() - stepped);
            };
        }
        code = driver.runFile(o.script);
        if (o.profile) profile.print(std::cout);
    } else if (window) {
        code = window->run(o.screenshot, o.frames);
    } else {
        rt.run(10);
    }
    std::cout.flush();
    shutdownServices(rt.services());
    return code;
}

}  // namespace platform
