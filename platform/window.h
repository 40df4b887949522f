#pragma once
#include <memory>
#include <string>

#include "runtime/geom.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// Where the stage shows in the window's drawable area: the largest rectangle of the stage's
// shape, centred (bars left and right, or above and below).
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Viewport&) const = default;
};
Viewport fitStage(int stageW, int stageH, int outW, int outH);
// A point of the drawable area in stage coordinates.
rt::Point toStage(const Viewport& v, int stageW, int stageH, double px, double py);
// The window's first size: the stage, scaled down (never up) to fit the usable desktop.
void initialWindowSize(int stageW, int stageH, int usableW, int usableH, int& w, int& h);

// The SDL window that shows the stage and feeds it the player's input.
class GameWindow {
public:
    // Opens the video system and the window; nullptr with a one-line reason without a display.
    static std::unique_ptr<GameWindow> open(rt::Runtime& rt, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The frame loop: fixed logic steps at the runtime's frame rate, rendering after each
    // round of steps, until the window closes or the game asks to exit. With a screenshot
    // path it renders `frames` frames as fast as it can, saves the window and returns.
    // Returns the exit code.
    int run(const std::string& screenshotPath = {}, int frames = 0);
    // Handles waiting window events; with feedInput false only the window's own (closing).
    // False once the window has been closed.
    bool pump(bool feedInput = true);
    // Draws the frame and shows it; a frame in which nothing changed is not shown again.
    void render();
    // How many frames render() has shown (presented) so far.
    long presented() const { return presented_; }
    // Draws every frame whole rather than only what changed (for comparison).
    void setFullRedraw(bool on) { frames_.setFullRedraw(on); }
    // What draws the frames: the stage's size, whole or in parts.
    const rt::FrameRenderer& frames() const { return frames_; }
    // Saves what the window shows (read back from its renderer) as a PNG.
    bool saveScreenshot(const std::string& path, std::string& error);
    bool closed() const { return closed_; }

private:
    explicit GameWindow(rt::Runtime& rt);
    void handle(const SDL_Event& e, bool feedInput);
    rt::Point eventToStage(double winX, double winY) const;
    rt::Runtime& rt_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int stageW_, stageH_;
    rt::FrameRenderer frames_;
    bool closed_ = false;
    bool active_ = true;
    bool stale_ = true;      // the window must show the frame again, changed or not
    long presented_ = 0;     // frames shown (presented), for tests
    long long finger_ = -1;  // the finger that drives the pointer
    std::string pendingShot_, shotError_;
    bool shotDone_ = false;
};

}  // namespace platform
