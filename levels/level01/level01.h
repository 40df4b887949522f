#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/module_api.h"
#include "kit/language.h"
#include "kit/look_table.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "levels/level01/claw_pick_page.h"
#include "levels/level01/item_drag.h"
#include "levels/level01/level01_root.h"
#include "levels/level01/pour_stir_page.h"
#include "levels/level01/rinse_rice_page.h"
#include "levels/level01/slicing_tap_page.h"
#include "levels/level01/spread_rice_page.h"
#include "levels/level01/stir_step.h"
#include "levels/level01/tap_stir_page.h"
#include "runtime/clip.h"

namespace rt {
class Runtime;
}

// Recipe level 01 (module "01", sushi type 1). Its root has three frames: frame 1 holds the
// seven make pages as the seven frames of one clip (`game_mc`, a MakePagesClip) that the
// page transition `zc_mc` moves on; frame 2 is the sauce step on seven pieces and frame 3
// the serving plate with its garnish picker, after which the root hands the sushi over.
//
// Layout: the root is the 1080 x 1920 design canvas; `game_mc` stands at its centre
// (540, 960) unscaled, so page coordinates run from x -540 to 540 and y -960 to 960. A tray
// at page y 1000 or lower lies below the canvas; a conveyor item at page x 1000 lies out of
// view at the right, at -770 or less out of view at the left.

namespace levels::l01 {

inline constexpr const char* kModule = "01";
inline constexpr int kPieces = 7;
inline constexpr int kPages = 7;
inline constexpr int kBoardPage = 5;  // the board cutting page, a template page
inline constexpr double kGameX = 540, kGameY = 960;
// Step captions stand centred on this page y (root y 180, below the level's title art).
inline constexpr double kCaptionY = -780;

// The device language (the kit's reading, one per module): Chinese art for "zh-CN" and
// "zh_Hans" only.
using kit::Language;

class Level01Root;
// Level 01's root above a node (the node itself when it is one); nullptr when none.
Level01Root* rootOf(const rt::Node& n);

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
// frame 2 is parked (no picture, not following). Takes no pointer input.
class ToolCursor : public rt::Clip {
public:
    static constexpr int kTools = 9;
    ToolCursor();
    const char* className() const override { return "ToolCursor"; }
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

// ---------------------------------------------------------------- animation clips
// Timed advance clip: plays from frame 1; on frame N it stops and moves the current make
// page one frame on.
class AdvanceClip : public rt::Clip {
public:
    explicit AdvanceClip(int n);
    const char* className() const override { return cls_; }
private:
    const char* cls_;
};
// Tapped six times (frames 1 to 7), then plays out; on frame 35 it stops and moves the
// current make page on.
class TapSixClip : public rt::Clip {
public:
    TapSixClip();
    const char* className() const override { return "TapSixClip"; }
    void pressHandler(rt::Event& e);
};
// Plays an intro; on frame N it stops and slides the current page's tray `aa_mc` in with the
// root's wpMoveFun to the root's `zbNum`.
class TrayInClip : public rt::Clip {
public:
    explicit TrayInClip(int n);
    const char* className() const override { return cls_; }
private:
    const char* cls_;
};
// Decoration whose children p1 ... pN shrink away when pressed; frame 1 brings them back.
class TapAwayClip : public rt::Clip {
public:
    explicit TapAwayClip(int children);
    const char* className() const override { return cls_; }
private:
    const char* cls_;
};
// Decoration that takes no pointer input at all.
class InertDecor : public rt::Clip {
public:
    InertDecor();
    const char* className() const override { return "InertDecor"; }
};
// The pour clips of the pour and stir page: on frame N they stop, move the checklist
// `ck_mc` one frame on and then the current make page.
class PourClip01 : public rt::Clip {
public:
    explicit PourClip01(int n);
    const char* className() const override { return cls_; }
private:
    const char* cls_;
};
// The tap animation of the tap and stir page: on frame 16 it marks item `okFlag` done and
// moves the page on when all four are done.
class ItemDoneClip : public rt::Clip {
public:
    ItemDoneClip();
    const char* className() const override { return "ItemDoneClip"; }
};

// Level 01's member of the rice spread clip (`levels::RiceSpreadClip`): no spatula and no
// sparkle; the covered percentage shows on the page's `jdt_mc` at every scan, the first press
// hides the clip's `hand`, and the page moves on at once when more than 0.98 is covered.
inline constexpr levels::RiceSpreadMember kRiceSpread01{0.98, false, false, true, true};
// The painting step of the spread rice page: the rice sheet to cover, with its hand.
rt::NodePtr makeRiceSpread01();

// ---------------------------------------------------------------- the module
// Make page 5: the board cutting page, level 01's member (its click and its page transition).
levels::PageFactory boardCuttingFactory();
std::shared_ptr<Level01Root> buildLevel01();

}  // namespace levels::l01

namespace levels {
// Registers module "01".
void registerLevel01(rt::Runtime& rt);
}
