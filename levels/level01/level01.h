#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/language.h"
#include "kit/look_table.h"
#include "kit/sushi_form.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/common/board_cutting_page.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "levels/common/placement.h"
#include "levels/level01/claw_pick_page.h"
#include "levels/level01/item_drag.h"
#include "levels/level01/level01_clips.h"
#include "levels/level01/level01_root.h"
#include "levels/level01/pour_stir_page.h"
#include "levels/level01/rinse_rice_page.h"
#include "levels/level01/slicing_tap_page.h"
#include "levels/level01/spread_rice_page.h"
#include "levels/level01/stir_step.h"
#include "levels/level01/tap_stir_page.h"
#include "runtime/clip.h"
#include "shared/module_api.h"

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
inline constexpr unsigned kType = 1;  // the sushi type the level makes
// The pieces of the finished sushi, as the kit's sushi forms have them for the type.
inline const int kPieces = kit::sushiForm(kType).pieces;
inline constexpr int kPages = 7;
inline constexpr int kBoardPage = 5;  // the board cutting page, a template page
inline constexpr double kGameX = 540, kGameY = 960;
// Step captions stand centred on this page y: at the root y of every level's step captions
// (levels/common/placement.h), below the level's title art and clear below the exit button.
inline constexpr double kCaptionY = levels::kTitleY + levels::kPageY - kGameY;
// On the sauce step and the serving plate the caption stands below the OK button's place
// (root y 150, 300 x 130, and the overshoot of its slide in).
inline constexpr double kPlateCaptionY = 330;

// The device language (the kit's reading, one per module): Chinese art for "zh-CN" and
// "zh_Hans" only.
using kit::Language;

class Level01Root;
// Level 01's root above a node (the node itself when it is one); nullptr when none.
Level01Root* rootOf(const rt::Node& n);

// Level 01's member of the rice spread clip (`levels::RiceSpreadClip`): no spatula and no
// sparkle; the covered percentage shows on the page's `jdt_mc` at every scan, the first press
// hides the clip's `hand`, and the page moves on at once when more than 0.98 is covered.
inline constexpr levels::RiceSpreadMember kRiceSpread01{0.98, false, false, true, true};
// The nori sheet of the spread rice page, w x h around the painting step's origin (the page
// lays it there): the painting's target, and where the painted rice shows.
inline constexpr double kSheetW = 400, kSheetH = 240;
// The salmon laid on the sheet's rice along its near edge, as a maki is filled (drawn over the
// rice while it is spread, and after).
void drawSheetFilling(rt::Graphics& g);
// The painting step of the spread rice page: the rice sheet to cover, with its hand.
rt::NodePtr makeRiceSpread01();

// ---------------------------------------------------------------- the module
// The level's member of the shared board cutting page: its slide targets and ingredients.
// `click` plays the level's click (its root's soundHandler); without it the level's click
// effect plays. `transition` brings the next page (the level's page transition); without it
// the page plays the module root's `zc_mc` from its frame 2.
levels::BoardCuttingMember boardCuttingMember(std::function<void(levels::BoardCuttingPage&)> click = {},
                                              std::function<void(levels::BoardCuttingPage&)> transition = {});
// Make page 5: the board cutting page with the level's member, its click and its page
// transition.
levels::PageFactory boardCuttingFactory();
std::shared_ptr<Level01Root> buildLevel01();

}  // namespace levels::l01

namespace levels {
// Registers module "01".
void registerLevel01(rt::Runtime& rt);
}  // namespace levels
