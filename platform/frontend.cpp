#include "platform/frontend.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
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
// land first (failed ones are tried once more, and those still unwritten named on the
// standard error), whatever ended the run.
void shutdownServices(rt::Services& s) {
    if (auto stores = std::dynamic_pointer_cast<FileStoreService>(s.stores)) stores->close();
    if (auto web = std::dynamic_pointer_cast<CurlWebRequests>(s.web)) web->shutdown();
    if (auto sound = std::dynamic_pointer_cast<SdlSoundService>(s.sound)) sound->shutdown();
}

// Opens /dev/null on each of the standard streams 0, 1 and 2 the program was started without,
// so that no file it opens later takes that number (a trace written into a saved record).
// True when the standard output was one of them.
bool reopenClosedStreams() {
    bool outClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) outClosed = true;
        int got = ::open("/dev/null", O_RDWR);
        if (got >= 0 && got != fd) {
            ::dup2(got, fd);
            ::close(got);
        }
    }
    return outClosed;
}

// A headless run stops at the next frame on SIGTERM or SIGINT, like the window (whose events
// turn them into a quit), so that the stores' queued writes land before the process ends.
// A second signal ends it at once. The old handlers come back at the end of the run.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) {
    if (g_stopSignal != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_stopSignal = sig;
}

class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, &oldTerm_);
        ::sigaction(SIGINT, &sa, &oldInt_);
    }
    ~StopSignals() {
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
        g_stopSignal = 0;
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static int received() { return g_stopSignal; }

private:
    struct sigaction oldTerm_ {
    }, oldInt_{};
};

const char* signalName(int sig) { return sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "a signal"; }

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
    const bool stdoutClosed = reopenClosedStreams();
    if (o.help) {
        std::cout << usage(prog);
        return 0;
    }
    if (!o.script.empty() && stdoutClosed) {
        std::cerr << prog << ": the trace cannot be written: the standard output is closed\n";
        return 2;
    }
    std::optional<StopSignals> stopSignals;
    if (o.headless) stopSignals.emplace();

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

    // The data folder is made and tried before anything reads or writes a record. A run
    // that cannot save plays on in the window; a headless one (a test, a script) stops.
    if (auto stores = std::dynamic_pointer_cast<FileStoreService>(rt.services().stores)) {
        std::string why;
        if (!stores->probe(why)) {
            rt::debug("data folder " + stores->dir() + " cannot be written (" + why + "); nothing will be saved");
            if (o.headless) {
                shutdownServices(rt.services());
                return 2;
            }
        }
    }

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
            driver.afterFrame = [&, next = SDL_GetTicks()]() mutable {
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
        if (stopSignals) {
            // A stop signal ends the script at the next frame, as an exit of the game would.
            driver.afterFrame = [&, frame = std::move(driver.afterFrame)] {
                if (frame) frame();
                if (int sig = StopSignals::received()) rt.services().lifecycle->exit(128 + sig);
            };
        }
        code = driver.runFile(o.script);
        if (o.profile) profile.print(std::cout);
        std::cout.flush();
        if (code == 0 && !std::cout) {
            std::cerr << prog << ": the trace cannot be written to the standard output\n";
            code = 2;
        }
    } else if (window) {
        code = window->run(o.screenshot, o.frames);
    } else {
        rt.run(10);
    }
    std::cout.flush();
    if (stopSignals && StopSignals::received()) {
        std::cerr << prog << ": stopped by " << signalName(StopSignals::received()) << "\n";
        code = 128 + StopSignals::received();
    }
    shutdownServices(rt.services());
    return code;
}

}  // namespace platform
