#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/common/recipe.h"
#include "runtime/clip.h"
#include "shared/module_api.h"

// The module root of the recipe levels (every level but level 01), built from the level's
// recipe (recipe.h): one make page on each of its frames, the level's part of the finished
// sushi, the hand-over to the host, the restart, the click sound for named presses low on the
// screen and the exit button.

namespace levels {

class MakePage;

// The finished sushi that a level hands back, and that travels on to the restaurant.
//   jiangNumArray: the sauce of each piece (0 none, 1 ... 3); its length is the number of
//                  pieces. Entry i belongs to piece ss(i+1).
//   piArr:         the look of each piece (a frame from 1), at least as long as the sauces.
//   leavesType:    the look of the garnish (a frame from 1).
// The lists are the very objects that the level root handed over; a level never changes a
// list after handing it over (its next start makes new ones).
struct SushiData {
    game::IntList jiangNumArray = game::makeList();
    game::IntList piArr = game::makeList();
    unsigned leavesType = 1;
    // No sushi: both lists empty, garnish 1 (the start of the game, after a give-up).
    static SushiData none() { return {}; }
};

// Event that level roots dispatch on themselves when some pages arrive; nothing hears it.
inline constexpr const char* kAddAd = "addAd";

class LevelRoot : public rt::Clip, public game::LevelApi {
public:
    // Frame k makes page k of the recipe afresh each time the root shows it.
    explicit LevelRoot(const Recipe& recipe);
    const char* className() const override { return "LevelRoot"; }

    // ---- the level data, written by the pages and reset by frame 1
    unsigned jiangNum = 1;  // level 02: the sauce of its single roll
    game::IntList jiangNumArray = game::makeList();
    game::IntList piArr = game::makeList();  // levels 02, 03, 05, 06, 09, 10, 11
    unsigned piNum = 2;                      // level 04: the wrapper of its roll
    // The sheet that the level's own pages draw the pieces in when the record does not carry
    // it (level 06's wrapper, chosen on its roll page); 0: the pages' own art. Not part of
    // the record: what the restaurant shows is the record's looks.
    unsigned sheetShown = 0;
    unsigned leavesType = 1;
    bool isIpad = false;  // the host's tablet flag; nothing reads it

    // The level's last page calls this once its closing sparkle has run: hands the record
    // to the host (the container), or restarts the level when the module runs alone.
    void sendSushiData();
    // The level again from its first page with its data reset, also when it stands on its
    // first page (with the black flash where the level has one).
    void restart() override;
    void setDevice(bool isIpad) override;
    // The press listener: the click sound for presses on named nodes below the click line.
    void handler(rt::Event& e);

    // The record as sendSushiData builds it now (new lists where the level makes them).
    SushiData buildRecord() const;
    const Recipe& recipe() const { return recipe_; }
    // The make page on the frame shown; nullptr when none.
    MakePage* page() const;

private:
    void frame1();
    Recipe recipe_;
    bool handedOver_ = false;
};

// Builds the root of a level from its recipe; nullptr (and a debug line) for a recipe without
// pages or with a page that has no factory. The root gets its own module context, named after
// the module, unless it is given one later.
std::shared_ptr<LevelRoot> buildLevelRoot(const Recipe& recipe);

}  // namespace levels
