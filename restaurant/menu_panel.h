#pragma once
#include "runtime/clip.h"

namespace game::eat {

class RestaurantScene;

// A short page-turn animation: frame 1 stops; on frame 3 it moves the menu panel (its
// container) one page on (forward) or back; then it plays to its end and wraps to frame 1.
class PageTurnClip : public rt::Clip {
public:
    explicit PageTurnClip(int direction);
    static constexpr int kFrames = 10;
    // Playing its turn (off frame 1 or about to leave it).
    bool turning() const { return isPlaying() || currentFrame() != 1; }

private:
    int direction_;
};

class PageTurnForward : public PageTurnClip {
public:
    PageTurnForward() : PageTurnClip(+1) {}
    const char* className() const override { return "PageTurnForward"; }
};

class PageTurnBack : public PageTurnClip {
public:
    PageTurnBack() : PageTurnClip(-1) {}
    const char* className() const override { return "PageTurnBack"; }
};

// The menu: frame 1 is the suggestion card, frames 2-7 the six pages of two sushi types
// each (item "m" + n stands for type n).
class MenuPanel : public rt::Clip {
public:
    MenuPanel();
    const char* className() const override { return "MenuPanel"; }

    static constexpr int kCardFrame = 1, kFirstPage = 2, kLastPage = 7;
    static constexpr double kSlide = 100, kCloseSlide = 200, kSlideSeconds = 0.5;

    void cookHandler(rt::Event& e);
    void leftHandler(rt::Event& e);
    void rightHandler(rt::Event& e);
    void closeHandler(rt::Event& e);
    void disapeard();
    void itemHandler(rt::Event& e);

    // The sushi types listed on a panel frame (none on the card).
    static std::vector<unsigned> itemsOf(int frame);
    bool turning() const;

private:
    RestaurantScene* view() const;
    void armItems(int frame, bool on);
    void turn(int direction);
};

}  // namespace game::eat
