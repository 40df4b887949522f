#pragma once
#include <cstdint>
#include <vector>

#include "app/module_api.h"
#include "levels/common/level_root.h"
#include "runtime/clip.h"

namespace levels::l01 {

class MakePagesClip;
class PageTransition;
class ToolCursor;

// The module root of level 01: frame 1 the make pages (`game_mc`) with their transition
// `zc_mc` and the tool cursor, frame 2 the sauce step, frame 3 the serving plate (see
// `level01.h` for the layout). Its fields are the level's state, given their start values on
// frame 1; the pages and their clips reach it through `rootOf`.
class Level01Root : public rt::Clip, public game::LevelApi {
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
    unsigned num = 1;  // the sauce in hand on the sauce step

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
    // The knife stroke's three listeners on the display root.
    void armKnifeStroke();
    void disarmKnifeStroke();

    // Shows tool `tool` on the tool cursor (parked first, so that its frame 1 runs again).
    void pickTool(int tool);
    // Parks the tool cursor and clears `sbFlag`.
    void parkTool();

    MakePagesClip* gameMc() const;
    PageTransition* transition() const;
    ToolCursor* toolCursor() const;
    // The current make page: game_mc's child `p`; nullptr when none.
    rt::Clip* page() const;

    // ---- sauce step (frame 2) and serving plate (frame 3)
    void jiangHandler(rt::Event& e);
    void moveHandler(rt::Event& e);
    void clickHandler(rt::Event& e);
    bool checkOK() const;
    void continueHandler(rt::Event& e);
    void shanOver(rt::Event& e);
    void continueHandler1(rt::Event& e);
    void shanOverOver(rt::Event& e);

private:
    void frame1();
    void frame2();
    void frame3();
    void endRootListeners();
    bool handedOver_ = false;
    uint64_t musicCheck_ = 0, pagesCheck_ = 0;
};

}  // namespace levels::l01
