/*
 * Tests the desktop window, from the arithmetic that fits the stage into it to whole runs of the
 * front end on a private X server. A typical test starts the server, forks a child that draws a
 * known picture or plays input, waits for its exit code and then reads the files it left. The
 * child works on its own copy of memory, so results come back only through files, printed text and
 * the exit code; a failed expectation inside a boot function would not reach the test. Tests that
 * need the server are skipped when it gives no display number.
 */
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "platform/frontend.h"
#include "platform/window.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "runtime/store.h"

namespace fs = std::filesystem;

namespace {

TEST(PlatformWindow, StageFitsTheWindowWithBars) {
    struct Case {
        int sw, sh, ow, oh;
        platform::Viewport v;
    };
    // The smaller of the two ratios sets the scale and the rest is split into equal bars. For 1000
    // x 960 the scale is 1, leaving (1000 - 540) / 2 = 230 on each side; for 270 x 1000 it is 0.5,
    // leaving (1000 - 480) / 2 = 260 above and below. A window without width gives an empty
    // viewport.
    const Case cases[] = {
        {540, 960, 540, 960, {0, 0, 540, 960}},    {540, 960, 405, 720, {0, 0, 405, 720}},  // scaled down, same shape
        {540, 960, 1000, 960, {230, 0, 540, 960}},                                          // bars left and right
        {540, 960, 540, 1200, {0, 120, 540, 960}},                                          // bars above and below
        {540, 960, 270, 1000, {0, 260, 270, 480}}, {540, 960, 0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::fitStage(c.sw, c.sh, c.ow, c.oh), c.v) << c.ow << "x" << c.oh;

    platform::Viewport v{230, 0, 540, 960};
    EXPECT_EQ(platform::toStage(v, 540, 960, 230, 0), (rt::Point{0, 0}));
    // The bar comes off before scaling: 500 - 230 = 270.
    EXPECT_EQ(platform::toStage(v, 540, 960, 500, 480), (rt::Point{270, 480}));
    platform::Viewport half{0, 0, 270, 480};
    // At half size, window distances count double: 135 becomes 270.
    EXPECT_EQ(platform::toStage(half, 540, 960, 135, 240), (rt::Point{270, 480}));

    int w = 0, h = 0;
    platform::initialWindowSize(540, 960, 1920, 1080, w, h);  // 960 fits: unscaled
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The height decides: 720 / 960 = 0.75, and 540 * 0.75 = 405.
    platform::initialWindowSize(540, 960, 1024, 720, w, h);
    EXPECT_EQ(w, 405);
    EXPECT_EQ(h, 720);
    platform::initialWindowSize(1080, 1920, 1920, 1080, w, h);
    EXPECT_EQ(h, 1080);
    // 1080 * 1080 / 1920 is 607.5, and the fraction is dropped.
    EXPECT_EQ(w, 607);
}

// A private X server for the window tests.
class Xvfb {
public:
    // Any failure on the way leaves display_ empty, which callers take as the sign to skip their
    // test.
    explicit Xvfb(const char* screen = "1024x768x24") {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            // The server picks a free display number and writes it to this descriptor once it is
            // ready. Reading the number is therefore also the wait for the start, and parallel
            // runs get different displays.
            std::string fd = std::to_string(fds[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The reading loop ends at the newline, or at the end of the pipe if the server could not
        // start. The latter works only because the parent has closed its own writing end.
        std::string num;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') num += c;
        ::close(fds[0]);
        if (!num.empty()) display_ = ":" + num;
    }
    ~Xvfb() {
        // pid_ stays -1 when nothing was started, and kill() with -1 would signal every process it
        // is allowed to reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sushi-window-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// Holds the child's exit code and everything it printed, on either stream.
struct ChildResult {
    int code = -1;
    std::string err;
};

// Runs the front end in a child process (SDL's video state stays out of the test process).
ChildResult runAppInChild(const std::string& display, std::vector<std::string> args,
                          std::function<void(rt::Runtime&)> boot, const fs::path& errFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // Truncating matters where a test runs two children with the same file: the second must
        // not be judged by the text of the first.
        int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::dup2(fd, 1);  // what the program prints goes with its errors
        // An empty display means that the child gets none at all. The Wayland variable goes too,
        // so that SDL cannot open its window in the session of the person running the tests.
        if (display.empty()) ::unsetenv("DISPLAY");
        else ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        // The program name goes in before the pointers are taken, because inserting moves the
        // strings they point to.
        args.insert(args.begin(), "sushi");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // argv ends with a null pointer as in main(), and the count passed below leaves it out.
        argv.push_back(nullptr);
        int code = platform::runApp(static_cast<int>(args.size()), argv.data(), boot);
        // _exit() does not flush the C streams, so it is done here. It also skips destructors, and
        // that is needed: the child holds copies of the test's TempDir and Xvfb, which would
        // otherwise delete the folder and stop the server while the parent still uses them.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult r;
    // Death by a signal becomes 128 plus its number, as in a shell, so a segmentation fault (11)
    // reads as 139 and cannot pass for a normal end.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// Pixels are stored row after row without padding, and comparisons leave out the alpha byte. at()
// does not check its arguments, so tests look at the size first.
struct Png {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }
    // The share of pixels that differ from the top left one: 0 for a blank picture and also for
    // one that did not load.
    double nonUniform() const {
        size_t n = 0;
        for (uint32_t p : px) n += (p & 0xFFFFFF) != (px[0] & 0xFFFFFF);
        return px.empty() ? 0 : double(n) / px.size();
    }
};

// A file that is missing or unreadable gives a picture of size 0 x 0, which the size checks of the
// callers then report.
Png loadPng(const fs::path& p) {
    Png out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        out.w = cairo_image_surface_get_width(s);
        out.h = cairo_image_surface_get_height(s);
        // The stride counts bytes and may be larger than four times the width, so each row is
        // found by bytes and only then read as 32-bit pixels.
        int stride = cairo_image_surface_get_stride(s);
        auto* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) out.px.push_back(reinterpret_cast<uint32_t*>(data + y * stride)[x]);
    }
    cairo_surface_destroy(s);
    return out;
}

// Compares each colour channel by itself. With the default tolerance, 0xDD2222 accepts a red value
// from 181 to 255.
bool near(uint32_t rgb, uint32_t want, int tol = 40) {
    for (int sh : {0, 8, 16}) {
        if (std::abs(int((rgb >> sh) & 255) - int((want >> sh) & 255)) > tol) return false;
    }
    return true;
}

// Draws a red block and a blue disc, so that a screenshot shows where the stage went.
void drawingBoot(rt::Runtime& rt) {
    // The block covers x 100 to 300 and y 100 to 400, and the disc has its centre at 270, 700. The
    // pixel positions in the tests below rely on these numbers.
    auto n = rt::make<rt::Container>();
    n->graphics.beginFill(0xDD2222);
    n->graphics.drawRect(100, 100, 200, 300);
    n->graphics.endFill();
    n->graphics.beginFill(0x2244DD);
    n->graphics.drawCircle(270, 700, 120);
    n->graphics.endFill();
    rt.stage().addChild(n);
}

TEST(PlatformWindow, ScreenshotThroughTheRealWindowShowsTheScaledStage) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    fs::path shot = tmp.path / "shot.png";
    auto r =
        runAppInChild(x.display(), {"--screenshot", shot.string(), "--frames", "3", "--data-dir", tmp.path.string()},
                      drawingBoot, tmp.path / "err.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    Png png = loadPng(shot);
    // 1024x768 desktop: the 540x960 stage is scaled by 0.75 to fit below a title bar.
    ASSERT_EQ(png.w, 405);
    ASSERT_EQ(png.h, 720);
    EXPECT_GT(png.nonUniform(), 0.05);
    // Divided by 0.75, this pixel is stage point 200, 249 inside the block, and the next one is
    // 269, 700 at the middle of the disc. The last two lie on the bare background, at about 27, 27
    // and 507, 400.
    EXPECT_TRUE(near(png.at(150, 187), 0xDD2222)) << std::hex << png.at(150, 187);
    EXPECT_TRUE(near(png.at(202, 525), 0x2244DD)) << std::hex << png.at(202, 525);
    EXPECT_TRUE(near(png.at(20, 20), 0xFFFFFF)) << std::hex << png.at(20, 20);
    EXPECT_TRUE(near(png.at(380, 300), 0xFFFFFF)) << std::hex << png.at(380, 300);
}

// An idle window costs nothing: a frame in which nothing changed is not shown again (the
// window keeps showing the last one), and what the window shows is still the whole frame.
// Drawing whole (--full-redraw) shows every frame.
TEST(PlatformWindow, AFrameWithNothingChangedShowsNothingNew) {
    Xvfb x("1024x1200x24");  // room for the 540 x 960 stage unscaled
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    const fs::path shot = tmp.path / "shot.png", counts = tmp.path / "counts.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        // The window is driven by hand here and not through runApp(), because the test reads
        // presented() between single frames.
        rt::Runtime rt({540, 960});
        drawingBoot(rt);
        std::string why;
        auto win = platform::GameWindow::open(rt, why);
        // A separate exit code, so that a window that does not open fails the status check in the
        // parent.
        if (!win) ::_exit(3);
        std::ofstream out(counts);
        // Ten rounds of 20 ms give the X server time to map and expose the window, which may call
        // for showing it again. The counts below start from the value reached after that.
        for (int i = 0; i < 10; ++i) {  // the window is mapped and exposed: shown
            win->pump(false);
            win->render();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const long settled = win->presented();
        for (int i = 0; i < 30; ++i) {
            win->pump(false);
            win->render();
        }
        out << "idle " << win->presented() - settled << "\n";
        // The block moves once and is rendered twice: the first frame is shown, and the second
        // finds nothing new, so the total is 1.
        auto* block = static_cast<rt::Container*>(rt.stage().getChildAt(0));
        block->x += 13;
        win->render();
        win->render();
        out << "changed " << win->presented() - settled << "\n";
        win->setFullRedraw(true);
        // Three whole frames are each shown, which takes the total from 1 to 4.
        for (int i = 0; i < 3; ++i) win->render();
        out << "whole " << win->presented() - settled << "\n";
        win->setFullRedraw(false);
        // The block now stands at 13 - 5 = 8, the offset the parent uses for its own picture. This
        // move has not been rendered yet, so run() has to bring it into the window by a partial
        // redraw.
        block->x -= 5;
        // Closed by hand because _exit() runs no destructors, and the counts could stay in the
        // stream's buffer.
        out.close();
        int code = win->run(shot.string(), 4);  // a few idle frames, then what the window shows
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(counts);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "idle 0\nchanged 1\nwhole 4\n");

    // The parent draws the same scene in memory without any window, as the picture to compare
    // with.
    rt::Runtime rt({540, 960});
    drawingBoot(rt);
    static_cast<rt::Container*>(rt.stage().getChildAt(0))->x += 8;
    auto want = rt::renderStage(rt.stage(), 540, 960);
    Png png = loadPng(shot);
    ASSERT_EQ(png.w, 540);
    ASSERT_EQ(png.h, 960);
    // No tolerance is needed: the window shows the stage unscaled, so every pixel has to match
    // exactly.
    int differ = 0;
    for (int yy = 0; yy < 960; ++yy)
        for (int xx = 0; xx < 540; ++xx) differ += png.at(xx, yy) != (want->getPixel32(xx, yy) & 0xFFFFFF);
    EXPECT_EQ(differ, 0) << "pixels of the window unlike the whole frame";
}

// --profile and --full-redraw mean the same in the window as headless: the portrait stage
// is drawn, whole or in parts, whatever the screen's orientation.
TEST(PlatformWindow, ProfilingInTheWindowTimesThePortraitStageAsAsked) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    const fs::path script = tmp.path / "frames.txt";
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the child starts.
    std::ofstream(script) << "frames 5\n";
    for (bool whole : {false, true}) {
        std::vector<std::string> args = {"--screen",  "960x540",    "--script",       script.string(),
                                         "--profile", "--data-dir", tmp.path.string()};
        if (whole) args.push_back("--full-redraw");
        auto r = runAppInChild(x.display(), args, drawingBoot, tmp.path / "out.txt");
        ASSERT_EQ(r.code, 0) << r.err;
        // The size is given as 540x960 although the screen was passed as 960x540, and only the
        // last words tell the two runs apart.
        const std::string line =
            std::string("profile frames=5 (ms), drawn 540x960 ") + (whole ? "whole" : "in changed parts");
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    }
}

TEST(PlatformWindow, ALandscapeScreenOpensAPortraitWindow) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    fs::path shot = tmp.path / "shot.png";
    auto r = runAppInChild(
        x.display(),
        {"--screen", "960x540", "--screenshot", shot.string(), "--frames", "3", "--data-dir", tmp.path.string()},
        drawingBoot, tmp.path / "err.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    Png png = loadPng(shot);
    // The same window as for 540 x 960, with the same drawing in it.
    EXPECT_EQ(png.w, 405);
    EXPECT_EQ(png.h, 720);
    // EXPECT lets the test go on after a wrong size, so the size is asked again before at() reads
    // a pixel without checking.
    if (png.w == 405 && png.h == 720) { EXPECT_TRUE(near(png.at(202, 525), 0x2244DD)) << std::hex << png.at(202, 525); }
}

TEST(PlatformWindow, GameExitEndsTheWindowLoop) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    auto boot = [](rt::Runtime& rt) {
        drawingBoot(rt);
        // No frame limit is passed, so this delayed exit is what ends the loop, and its code 7 has
        // to come out as the code of the process.
        rt.clock().delay(nullptr, 200, [&rt] { rt.services().lifecycle->exit(7); });
    };
    auto r = runAppInChild(x.display(), {"--data-dir", tmp.path.string()}, boot, tmp.path / "err.txt");
    EXPECT_EQ(r.code, 7) << r.err;
}

// Input through the window's event queue reaches the stage and the lifecycle: mouse and
// touch in stage coordinates (the window shows the stage at 0.75), Escape as the back key,
// focus as deactivate and activate, and closing as exit.
TEST(PlatformWindow, WindowEventsBecomeStageInputAndLifecycle) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    fs::path log = tmp.path / "input.txt";
    // The path is copied into the function, which runs in the child; the file is the only way for
    // the recorded lines to get back.
    auto boot = [log](rt::Runtime& rt) {
        drawingBoot(rt);
        // The listeners run after this function has returned, so they share ownership of the list
        // instead of referring to a local.
        auto lines = std::make_shared<std::vector<std::string>>();
        auto note = [lines](std::string s) { lines->push_back(std::move(s)); };
        for (const char* type : {rt::ev::MouseDown, rt::ev::MouseUp, rt::ev::MouseMove}) {
            rt.stage().addListener(type, nullptr, "", [note, type, &rt](rt::Event&) {
                // The position is asked for inside the listener, so a line shows where the pointer
                // was when the event was delivered.
                auto p = rt.pointer().position();
                note(std::string(type) + " " + rt::Trace::num(p.x) + " " + rt::Trace::num(p.y));
            });
        }
        auto& life = *rt.services().lifecycle;
        life.addListener(rt::ev::KeyDown, nullptr, "",
                         [note](rt::Event& e) { note("key " + std::to_string(e.keyCode)); });
        life.addListener(rt::ev::Deactivate, nullptr, "", [note](rt::Event&) { note("deactivate"); });
        life.addListener(rt::ev::Activate, nullptr, "", [note](rt::Event&) { note("activate"); });
        // Written on this event because nothing later is certain to run: the child ends through
        // _exit().
        life.addListener(rt::ev::Exiting, nullptr, "", [note, lines, log](rt::Event&) {
            note("exiting");
            std::ofstream out(log);
            for (auto& l : *lines) out << l << "\n";
        });
        // SDL copies the event into its queue, so one variable can be changed and pushed again.
        // The events wait there until the window's loop starts.
        auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // 75 / 0.75 = 100 in stage coordinates.
        e.motion.x = 75;
        e.motion.y = 75;
        push(e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // 150, 300 becomes 200, 400. The pointer was elsewhere, so a move is expected before the
        // press; the release at the same spot brings none.
        e.button.x = 150;
        e.button.y = 300;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;  // made from a touch: the finger events below count instead
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        push(e);
        e = {};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 4;
        // Finger positions are fractions of the window, so 0.5 and 0.25 are stage point 270, 240
        // whatever the scale.
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        push(e);
        e.tfinger.fingerId = 5;  // a second finger is ignored
        e.tfinger.x = 0.9f;
        push(e);
        // Back to the first finger, which lifts at another height than where it went down. So a
        // move to 270, 480 has to come before the release.
        e.tfinger.fingerId = 4;
        e.type = SDL_FINGERUP;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        push(e);
        e = {};
        e.type = SDL_KEYDOWN;
        // Escape and the back key must give the same key code, while the letter after them must
        // leave no line at all.
        e.key.keysym.sym = SDLK_ESCAPE;
        push(e);
        e.key.keysym.sym = SDLK_AC_BACK;
        push(e);
        e.key.keysym.sym = SDLK_a;
        push(e);
        e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already inactive: once only
        push(e);
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        push(e);
        e = {};
        e.type = SDL_QUIT;
        push(e);
    };
    auto r = runAppInChild(x.display(), {"--data-dir", tmp.path.string()}, boot, tmp.path / "err.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        // The X server may add focus changes of its own; only changes count.
        bool focus = l == "activate" || l == "deactivate";
        // Drops a line only if it repeats the one just before it; a real change from one state to
        // the other stays.
        if (focus && !lines.empty() && lines.back() == l) continue;
        lines.push_back(l);
    }
    // The list is compared as a whole, so an extra line from the touch-made click, the second
    // finger or the letter key would fail the test just as a missing one would.
    const std::vector<std::string> want = {
        "mouseMove 100 100", "mouseMove 200 400", "mouseDown 200 400", "mouseUp 200 400", "mouseMove 270 240",
        "mouseDown 270 240", "mouseMove 270 480", "mouseUp 270 480",   "key 16777238",    "key 16777238",
        "deactivate",        "activate",          "exiting",
    };
    EXPECT_EQ(lines, want) << r.err;
}

TEST(PlatformWindow, WithoutADisplayItSaysSoInOneLine) {
    TempDir tmp;
    // The empty display makes the child start without DISPLAY.
    auto r = runAppInChild("", {"--data-dir", tmp.path.string()}, drawingBoot, tmp.path / "err.txt");
    EXPECT_EQ(r.code, 2);
    // Counting newlines holds the output to a single line, and that line has to name the option
    // that works without a display.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The game's own binary, once it runs through the desktop front end: its first frames in
// the real window are not blank.
TEST(PlatformWindow, GameBinaryOpensItsWindow) {
    std::string help;
    {
        // SUSHI_BINARY comes from the build and is the path of the program. Only its standard
        // output is read here.
        std::string cmd = std::string(SUSHI_BINARY) + " --help 2>/dev/null";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) help.append(buf, n);
        ::pclose(p);
    }
    // The option's name in the help text shows whether the binary runs the front end; without it
    // the test is skipped and not failed.
    if (help.find("--screenshot") == std::string::npos)
        GTEST_SKIP() << "the game binary does not run the front end yet";
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    fs::path shot = tmp.path / "game.png";
    // The display is set in front of the command, so it applies to this one process and the test's
    // own environment stays as it was.
    std::string cmd = "DISPLAY=" + x.display() + " " + SUSHI_BINARY + " --screenshot " + shot.string() +
                      " --frames 60 --seed 1 --data-dir " + (tmp.path / "data").string() + " 2>" +
                      (tmp.path / "err.txt").string();
    int status = std::system(cmd.c_str());
    std::ifstream errIn(tmp.path / "err.txt");
    std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    // std::system() returns a wait status and not the exit code, so it has to be taken apart
    // first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    Png png = loadPng(shot);
    EXPECT_EQ(png.w, 405);
    EXPECT_EQ(png.h, 720);
    // More than one pixel in a hundred has to differ from the top left one: of 405 * 720 = 291600,
    // that is over 2916.
    EXPECT_GT(png.nonUniform(), 0.01) << "the game window is blank";
}

// A script played in the window (no --headless) by the game's own binary: every frame is shown
// at the game's pace (under the sanitizers, the pacing reads nothing that has gone).
TEST(PlatformWindow, AScriptPlaysInTheWindow) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    const fs::path script = tmp.path / "play.txt", out = tmp.path / "out.txt", errFile = tmp.path / "err.txt";
    // The script waits until the button is visible before it taps it, since a tap at a fixed frame
    // would depend on how long the start takes.
    std::ofstream(script) << "until Main/**/readBtn visible=1 3\ntap Main/**/readBtn\nframes 20\ndump Main\n";
    std::string cmd = "DISPLAY=" + x.display() + " " + SUSHI_BINARY + " --script " + script.string() +
                      " --seed 1 --data-dir " + (tmp.path / "data").string() + " >" + out.string() + " 2>" +
                      errFile.string();
    int status = std::system(cmd.c_str());
    std::ifstream errIn(errFile), outIn(out);
    std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    std::string trace((std::istreambuf_iterator<char>(outIn)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    // Some sanitizer reports do not change the exit code, as undefined behaviour is by default
    // only printed, so the error text is searched as well.
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    // The first text shows that the tap arrived, the second that the script got as far as its
    // final dump.
    EXPECT_NE(trace.find("agree Main"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\nMain class="), std::string::npos) << trace;
}

// A data folder that cannot be written: the window plays on, saving nothing, after one line.
TEST(PlatformWindow, AWindowPlaysOnWithADataFolderThatCannotBeWritten) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    TempDir tmp;
    auto boot = [](rt::Runtime& rt) {
        drawingBoot(rt);
        auto s = rt.services().stores->getLocal("maki_pals.buy_succ");
        s->set("sushiType", 3);
        // The result is not checked here, as this runs in the child; what counts is that the
        // program goes on and prints its line.
        s->flush();
    };
    fs::path shot = tmp.path / "shot.png";
    // /dev/null exists but is not a folder, so nothing can be created below it, even by a user who
    // may write anywhere.
    auto r = runAppInChild(x.display(),
                           {"--screenshot", shot.string(), "--frames", "3", "--seed", "1", "--data-dir", "/dev/null"},
                           boot, tmp.path / "err.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    // One line of the stores (beside those of a missing sound device).
    size_t lines = 0;
    // Moving on by one after each hit lets the next search find the following line instead of the
    // same one.
    for (size_t at = 0; (at = r.err.find("[debug]", at)) != std::string::npos; ++at) ++lines;
    // The comparison counts as 0 or 1: with a missing sound device two lines were printed, and 2 -
    // 1 leaves the one of the stores.
    EXPECT_EQ(lines - (r.err.find("no audio device") != std::string::npos), 1u) << r.err;
    EXPECT_NE(r.err.find("[debug] data folder /dev/null cannot be written"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
