/*
 * Shows the stage in an SDL window and passes SDL events on to the runtime. The loop in run drains
 * the events, advances the game in fixed steps and then renders, uploading the changed rectangles
 * to a texture that is scaled into the window with black bars. Drawing and pointer input both go
 * through fitStage, so a click lands on what is seen under it. Events and rendering are linked by
 * a flag that asks for a fresh presentation even when the stage did not change.
 */
#include "platform/window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"

namespace platform {

Viewport fitStage(int stageW, int stageH, int outW, int outH) {
    if (stageW <= 0 || stageH <= 0 || outW <= 0 || outH <= 0) return {};
    // The smaller ratio keeps the whole stage visible: 800x600 in 1920x1080 gives 1.8, so
    // 1440x1080 with a bar of 240 on the left and right.
    double s = std::min(double(outW) / stageW, double(outH) / stageH);
    int w = std::max(1, static_cast<int>(std::lround(stageW * s)));
    int h = std::max(1, static_cast<int>(std::lround(stageH * s)));
    w = std::min(w, outW);
    h = std::min(h, outH);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

rt::Point toStage(const Viewport& v, int stageW, int stageH, double px, double py) {
    if (v.w <= 0 || v.h <= 0) return {};
    // Points on the bars are not clamped and fall outside the stage. With x 240 and width 1440 for
    // a stage 800 wide, pixel 960 maps to 400 and pixel 0 to a negative value.
    return {(px - v.x) * stageW / v.w, (py - v.y) * stageH / v.h};
}

void initialWindowSize(int stageW, int stageH, int usableW, int usableH, int& w, int& h) {
    double s = 1;
    // Shrinks but never enlarges: a 1600x1200 stage with 1000x600 usable gets the factor 0.5 and
    // opens at 800x600. Unknown bounds, given as zero, leave the stage size.
    if (usableW > 0 && usableH > 0) s = std::min({1.0, double(usableW) / stageW, double(usableH) / stageH});
    w = std::max(1, static_cast<int>(std::floor(stageW * s)));
    h = std::max(1, static_cast<int>(std::floor(stageH * s)));
}

GameWindow::GameWindow(rt::Runtime& rt)
    : rt_(rt), stageW_(rt.stage().stageWidth), stageH_(rt.stage().stageHeight), frames_(stageW_, stageH_) {}

std::unique_ptr<GameWindow> GameWindow::open(rt::Runtime& rt, std::string& error) {
    // Without a display server SDL would fall back to drivers that show nothing (or print
    // the wayland client's complaints); an explicit SDL_VIDEODRIVER is always honoured.
    const char* driverWanted = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set.
    bool explicitDriver = driverWanted && *driverWanted;
    auto set = [](const char* v) {
        const char* s = std::getenv(v);
        return s && *s;
    };
    if (!explicitDriver && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers show nothing on a desktop, so one that SDL chose by itself counts as a
    // failure, while one asked for by name is kept.
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        error = "no display server (only the " + driver + " video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        error = "no screen found";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here on the unique_ptr cleans up: an early return runs the destructor, which destroys
    // only what was created so far.
    std::unique_ptr<GameWindow> win(new GameWindow(rt));
    SDL_Rect usable{0, 0, 0, 0};
    int w = 0, h = 0;
    // Zero bounds make initialWindowSize skip the scaling.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    // Leave room for the window's title bar.
    initialWindowSize(win->stageW_, win->stageH_, usable.w, usable.h > 80 ? usable.h - 48 : usable.h, w, h);
    // Asks for linear filtering. SDL reads the hint when a texture is created, so it has to be set
    // before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    win->window_ = SDL_CreateWindow("Sushi Restaurant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    win->renderer_ = SDL_CreateRenderer(win->window_, -1, 0);
    // Second try with the software renderer when no default one can be created.
    if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!win->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The texture has the size of the stage, not of the window, so a resize needs no new one;
    // SDL_RenderCopy does the scaling.
    win->texture_ = SDL_CreateTexture(win->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      win->stageW_, win->stageH_);
    if (!win->texture_) {
        error = SDL_GetError();
        return nullptr;
    }
    return win;
}

GameWindow::~GameWindow() {
    // Reverse order of creation: the texture belongs to the renderer, and the renderer to the
    // window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The video system stays up: quitting it unloads the display libraries, whose caches
    // then look like leaks to the sanitizers, and the process ends soon after anyway.
}

rt::Point GameWindow::eventToStage(double winX, double winY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Events come in window units, the viewport in output pixels, and the two differ on
    // high-density screens: in a window 800 wide with 1600 output pixels, x 100 becomes 200.
    double px = winX * ow / std::max(1, ww), py = winY * oh / std::max(1, wh);
    return toStage(fitStage(stageW_, stageH_, ow, oh), stageW_, stageH_, px, py);
}

// The first switch deals with the window and the second with input. Without feedInput, closing and
// redrawing still work, but the game gets no pointer, key or activation calls.
void GameWindow::handle(const SDL_Event& e, bool feedInput) {
    auto& life = *rt_.services().lifecycle;
    auto& ptr = rt_.pointer();
    switch (e.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send a close event and a quit event; closed_ lets
            // only the first of them call exit.
            if (!closed_) {
                closed_ = true;
                life.exit(0);
            }
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!closed_) {
                        closed_ = true;
                        life.exit(0);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising can bring both events; active_ makes sure that the game hears of
                    // it once.
                    if (active_ && feedInput) {
                        active_ = false;
                        life.deactivate();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) stale_ = true;
                    // Focus gained while the window is still minimised does not wake the game.
                    if (!active_ && feedInput && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
                        active_ = true;
                        life.activate();
                    }
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    stale_ = true;  // what the window showed is gone or elsewhere: shown again
                    break;
                default: break;
            }
            break;
        default: break;
    }
    if (!feedInput) return;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger cases below handle those, so
            // letting them through here would move the pointer twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            {
                rt::Point p = eventToStage(e.motion.x, e.motion.y);
                ptr.move(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            {
                rt::Point p = eventToStage(e.button.x, e.button.y);
                // The pointer is brought to the place of the click first, in case no motion event
                // led there.
                if (!(p == ptr.position())) ptr.move(p.x, p.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) ptr.down();
                else ptr.up();
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions are fractions of the window from 0 to 1, so they are scaled to
            // window units, which eventToStage expects.
            rt::Point p = eventToStage(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ >= 0) return;  // one finger drives the pointer
                // Holds the id of the driving finger until it lifts, and -1 when there is none;
                // events of other fingers are ignored meanwhile.
                finger_ = static_cast<long long>(e.tfinger.fingerId);
                ptr.touchDown(p.x, p.y);
            } else if (static_cast<long long>(e.tfinger.fingerId) != finger_) {
                return;
            } else if (e.type == SDL_FINGERMOTION) {
                ptr.move(p.x, p.y);
            } else {
                finger_ = -1;
                ptr.touchUp(p.x, p.y);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Repeats are skipped, so a held key counts as one Back.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                life.keyDown(rt::key::Back);
            break;
        default: return;
    }
    rt_.endOfInput();
}

bool GameWindow::pump(bool feedInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e, feedInput);
        rt_.endOfInput();
    }
    return !closed_;
}

void GameWindow::render() {
    // Only what changed since the last frame is drawn and uploaded; a frame in which nothing
    // changed shows nothing new: the window keeps what it shows (unless the window system
    // lost it, as an expose or a resize says).
    const std::vector<rt::PixelRect>& changed = frames_.render(rt_.stage());
    cairo_surface_t* s = frames_.image().surface();
    // Cairo may still hold pending drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(s);
    const unsigned char* pixels = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const rt::PixelRect& r : changed) {
        SDL_Rect area{r.x, r.y, r.w, r.h};
        // Start of the rectangle at 4 bytes a pixel: with a stride of 3200, x 10 and y 2 begin at
        // byte 6440. The full stride is passed because the rows still lie in the whole image.
        SDL_UpdateTexture(texture_, &area, pixels + size_t(r.y) * stride + size_t(r.x) * 4, stride);
    }
    // Comes after the upload, so the texture is current whenever it is next shown. A pending
    // screenshot forces a drawing because it is read from the render target.
    if (changed.empty() && !stale_ && pendingShot_.empty()) return;
    stale_ = false;
    ++presented_;
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Viewport v = fitStage(stageW_, stageH_, ow, oh);
    SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    // Read back before presenting: the back buffer is undefined after a swap.
    if (!pendingShot_.empty()) {
        shotDone_ = saveScreenshot(pendingShot_, shotError_);
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

bool GameWindow::saveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    // RGB24 takes 32 bits a pixel and ignores the top byte, so it matches the ARGB8888 data read
    // below and the alpha has no effect on the picture.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), stride) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The surface uses the vector's memory without copying it, so it is destroyed before the
    // vector goes out of scope.
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, w, h, stride);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write ") + path + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

int GameWindow::run(const std::string& screenshotPath, int frames) {
    auto& life = *rt_.services().lifecycle;
    const bool shot = !screenshotPath.empty();
    const double step = 1.0 / rt::kFrameRate;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = step;  // the first step runs at once
    int rendered = 0;
    while (pump() && !life.exitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Real time is added here and paid off in whole steps below. If 2.5 steps are owed, two
        // run, one picture is rendered and half a step is carried over.
        behind += (now - last) / freq;
        last = now;
        // After a stall (a dragged window, a breakpoint) the game slows down rather than
        // racing through the lost time.
        behind = std::min(behind, 6 * step);
        // With a screenshot wanted, each pass makes exactly one step whatever the clock says, so
        // the picture shows the game after a fixed number of steps.
        if (shot) behind = step;
        int steps = 0;
        while (behind >= step && !life.exitRequested()) {
            rt_.step();
            behind -= step;
            ++steps;
        }
        if (life.exitRequested()) break;
        if (steps > 0) {
            // Set just before the render that completes the count: with frames 3, that is when two
            // are done. A count of 1 or less takes the first picture.
            if (shot && rendered + 1 >= frames) pendingShot_ = screenshotPath;
            render();
            ++rendered;
            if (shot && rendered >= frames) {
                if (!shotDone_) {
                    std::fprintf(stderr, "screenshot failed: %s\n", shotError_.c_str());
                    return 1;
                }
                return 0;
            }
        }
        if (!shot) {
            double wait = step - behind;
            // Sleeps for the rest of the step, cut to whole milliseconds. Waits of up to one
            // millisecond are not slept, and the loop simply polls again.
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return life.exitCode();
}

}  // namespace platform
