#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/look_table.h"
#include "levels/common/level_root.h"
#include "levels/common/sauce_step.h"
#include "runtime/clip.h"
#include "shared/module_api.h"

// Level 01's module root, `Level01Root`, and the classes of its three frames: the make pages
// clip with its transition, the tool cursor, the motion counter, the language art, and the
// pieces, bottles and plate of the sauce step and the serving plate (their code is in
// root_frame_clips.cpp, plate_clips.cpp and level01_root.cpp).

namespace levels::l01 {

// The pointer in the root's coordinates.
rt::Point rootPointer(const rt::Node& root);
// The plate with the seven pieces p1 ... p7 (four above, three below): the sauce step's, or
// the serving plate's, whose dish is a shade darker.
std::shared_ptr<rt::ClipDef> plateDef(bool servePlate);

// The clip of the seven make pages; frame k holds page k as its child `p`. It never plays
// by itself.
class MakePagesClip : public rt::Clip {
public:
    explicit MakePagesClip(std::vector<levels::PageFactory> pages);
    const char* className() const override { return "MakePagesClip"; }
};

// Rests on frame 1; played from frame 2, on frame 3 it moves the make pages on (or, after
// the last page, the root), then plays out and rests on frame 1 again.
class PageTransition : public rt::Clip {
public:
    static constexpr int kFrames = 8;
    PageTransition();
    const char* className() const override { return "PageTransition"; }
};

// The tool picture that follows the pointer: frame 1 follows and shows tool `sbFlag`,
// frame 2 is parked (no picture, not following). Takes no pointer input. While the host has
// the level parked it follows nothing. The tools of the film's taps (8, 9) are drawn up and
// to the left of the pointer, so that the spot to tap and its cue stay in view; the others
// on it (the knife's picture is what its stroke tests).
class ToolCursor : public rt::Clip {
public:
    static constexpr int kTools = 9;
    static constexpr rt::Point kTapToolOffset{-110, -110};
    ToolCursor();
    const char* className() const override { return "ToolCursor"; }

private:
    bool following_ = false;
    uint64_t parkWatch_ = 0;  // the tick that stops the following while the level is parked
};

// Counts pointer motion into the root's `numCartoon` while it plays: frame 2 samples the
// pointer, frame 5 samples it again, counts a move of more than 10 units on either axis and
// plays from frame 2 again. Frame 1 rests.
class MotionCounter : public rt::Clip {
public:
    MotionCounter();
    const char* className() const override { return "MotionCounter"; }
};

// Language art: the sauce label (frame 2 in Chinese) and a two-frame art clip that shows
// frame `zyFlag`.
class SauceLabel : public rt::Clip {
public:
    SauceLabel();
    const char* className() const override { return "SauceLabel"; }
};
class LanguageArtClip : public rt::Clip {
public:
    LanguageArtClip();
    const char* className() const override { return "LanguageArtClip"; }
};
// A turning decoration that takes no presses.
class RedSpinner : public rt::Clip {
public:
    RedSpinner();
    const char* className() const override { return "RedSpinner"; }
};

// A piece on the sauce plate: stops on frame 1, keeps its place in initX / initY and takes
// presses as a whole; its child `jiang` shows sauce 1 ... 3 on frames 1 ... 3.
class SushiPieceClip01 : public rt::Clip {
public:
    SushiPieceClip01();
    const char* className() const override { return "SushiPieceClip01"; }
    double initX = 0, initY = 0;
};

// A sauce bottle: takes presses as a whole.
class SauceBottle : public rt::Clip {
public:
    explicit SauceBottle(int sauce);
    const char* className() const override { return "SauceBottle"; }
};

// The serving plate of root frame 3: the plate `p1` with the sauced pieces, the garnish
// picker `p2n` (one look per frame, the restaurant's garnish looks) and its hint.
class ServePlate : public rt::Clip {
public:
    static constexpr int kGarnishLooks = kit::kGarnishLooks;  // as many as the restaurant's tray garnish
    ServePlate();
    const char* className() const override { return "ServePlate"; }
    void clickHanler(rt::Event& e);
};

// The module root of level 01: frame 1 the make pages (`game_mc`) with their transition
// `zc_mc` and the tool cursor, frame 2 the sauce step, frame 3 the serving plate (see
// `level01.h` for the layout). Its fields are the level's state, given their start values on
// frame 1; the pages and their clips reach it through `rootOf`.
class Level01Root : public rt::Clip, public game::LevelApi, public levels::SauceStep {
public:
    // `page5` makes make page 5 (the board cutting page).
    explicit Level01Root(levels::PageFactory page5);
    const char* className() const override { return "Level01Root"; }

    // ---- fields (frame 1 gives them their start values)
    int zyFlag = 1;
    int caiType = 1;
    game::IntList jiangNumArray = game::makeList();
    game::IntList piArr = game::makeList();
    bool isIpad = false;
    int sbFlag = 0;
    double zbNum = 0;
    int numCartoon = 0;
    int oldX = 0, oldY = 0, newX = 0, newY = 0;
    int okFlag = 0;
    int numFlag = 0;
    bool hitFlag = false, hitFlag1 = false;
    int delFlag = 0;
    std::vector<int> arr;
    int tempSwapDepth1 = 0;
    int pfFlag = 0;
    bool isDown1 = false, hbFlag1_1 = false;

    // ---- host calls
    void setDevice(bool isIpad) override;
    void restart() override;
    void sendSushiData();

    // ---- what pages and their clips use
    void soundHandler();
    void wpMoveFun(rt::Node& clip, double y);
    void wpMoveFun1(rt::Node& clip, double y);
    void okFun();
    void onDown1(rt::Event& e);
    void onMove1(rt::Event& e);
    void onUp1(rt::Event& e);
    void mouseOverFun(rt::Event&) {}
    void mouseOutFun(rt::Event&) {}
    // Shown on the stage (not parked by the host): the display root's listeners act only then.
    bool onScreen() const;
    // The knife stroke's three listeners on the display root.
    void armKnifeStroke();
    void disarmKnifeStroke();

    // Shows tool `tool` on the tool cursor (parked first, so that its frame 1 runs again).
    void pickTool(int tool);
    // The same, with the tool resting on `spot` (a stage point on what it acts on) until the
    // pointer next moves: where the finger last was may be far from it.
    void pickTool(int tool, rt::Point spot);
    // Parks the tool cursor and clears `sbFlag`.
    void parkTool();

    MakePagesClip* gameMc() const;
    PageTransition* transition() const;
    ToolCursor* toolCursor() const;
    // The current make page: game_mc's child `p`; nullptr when none.
    rt::Clip* page() const;

    // ---- serving plate (frame 3); the sauce step of frame 2 is the SauceStep
    void continueHandler1(rt::Event& e);
    void shanOverOver(rt::Event& e);

protected:
    Record sauceRecord() override { return {&jiangNumArray, nullptr, &piArr}; }
    void sauceClick() override { soundHandler(); }
    void sauceHandOver() override { nextFrame(); }
    void everyPieceSauced(bool all) override;

private:
    void frame1();
    void frame3();
    void endRootListeners();
    bool handedOver_ = false;
    uint64_t musicCheck_ = 0, pagesCheck_ = 0;
};

}  // namespace levels::l01
