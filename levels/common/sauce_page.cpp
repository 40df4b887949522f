/*
 * Builds a level's sauce page from its settings: one frame with the bottles, the pieces or the
 * roll, the OK button, the cursor and the sparkle. pageDef turns the settings into that frame, and
 * the frame's script starts the SauceStep base, which runs the play. sauceRecord tells the step
 * which lists it works on. plateRow gives the spacing, scale and plate size for a number of
 * pieces, so the pieces and the plate change together.
 */
#include "levels/common/sauce_page.h"

#include <string>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "levels/common/clips.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/plate_parts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

// ---------------------------------------------------------------- the levels' pages

namespace {
// The OK button of the sauce pages: parked, back after its tap, its click, whether it goes on
// listening.
constexpr OkSpec okAt(double parkY, double returnY, bool sound = true, bool keepListener = false) {
    return {parkY, returnY, 1.0, sound, keepListener, kOkShowY};
}
}  // namespace

// Level 02: one big roll; the hint hands; a silent OK that goes on listening.
const SaucePageSettings kSaucePage02{.role = "SingleSaucePage",
                                     .caption = &texts::kSauceRoll,
                                     .piece = {.type = 2, .sauceNoneFirst = true},
                                     .plate = SaucePlate::Pan,
                                     .panWidth = 860,
                                     .garnish = true,
                                     .step = {.form = SauceForm::OneRoll,
                                              .pieces = 1,
                                              .pick = SaucePick::Press,
                                              .cue = SauceCue::Hands,
                                              .slideBy = 150,
                                              .ok = okAt(kOkParkYLow, kOkParkYLow, false, true)}};
// Levels 03 to 05: the pieces show the looks chosen before; a press picks a bottle.
const SaucePageSettings kSaucePage03{.piece = first::kLookPiece,
                                     .plate = SaucePlate::Pan,
                                     .step = {.pieces = 3,
                                              .looks = PieceLooks::PieceFrame,
                                              .pick = SaucePick::Press,
                                              .slideBy = 150,
                                              .ok = okAt(kOkParkYLow, kOkParkYLow),
                                              .end = SauceEnd::NextFrame}};
const SaucePageSettings kSaucePage04{
    .piece = first::kWrapperPiece, .step = {.pieces = 7, .pick = SaucePick::Press, .ok = okAt(kOkParkY, kOkParkYLow)}};
const SaucePageSettings kSaucePage05{.piece = {.type = 5, .toppingLayer = true, .keepsHome = true},
                                     .plate = SaucePlate::Pan,
                                     .step = {.pieces = 3,
                                              .looks = PieceLooks::ToppingLayer,
                                              .pick = SaucePick::Press,
                                              .slideBy = 150,
                                              .ok = okAt(kOkParkYLow, kOkParkYLow, true, true)}};
// Levels 06 to 11: a click picks a bottle (level 06: moving over it).
// Level 06's pieces show the sheet chosen on its roll page (the level root's sheetShown).
const SaucePageSettings kSaucePage06{
    .piece = {.type = 6, .looks = kit::kWrapperLooks, .keepsHome = true, .hidesSauce = true},
    .step = {.pieces = 7, .looks = PieceLooks::PieceFrame, .pick = SaucePick::MoveOrPress}};
// Fields left out keep the defaults of SaucePageSettings: the common caption, a plate drawn by the
// group, no garnish.
const SaucePageSettings kSaucePage07{.piece = {.type = 7, .keepsHome = true}, .step = {.pieces = 3}};
const SaucePageSettings kSaucePage08{.piece = {.type = 8, .stops = false}, .step = {.pieces = 5}};
const SaucePageSettings kSaucePage09{.piece = {.type = 9}, .step = {.pieces = 3}};
const SaucePageSettings kSaucePage10{.piece = {.type = 10, .looks = 3},
                                     .step = {.pieces = 3, .looks = PieceLooks::PieceFrame}};
const SaucePageSettings kSaucePage11{.piece = {.type = 11, .toppingLayer = true},
                                     .step = {.pieces = 4, .looks = PieceLooks::ToppingLayer}};

// ---------------------------------------------------------------- the page

namespace {

// The plate's middle on the page; the pan, the group, the second hint hand and the sparkle are all
// placed at it, so they stay lined up.
constexpr double kPlateY = -300;

// Makes the plate group with its pieces, each scaled for the row. Their places are relative to the
// plate's middle, so moving the group carries every piece along.
rt::NodePtr pieces(const SaucePageSettings& s, const PlateRow& row) {
    auto plate = rt::make<rt::Container>();
    // With a `pan` the plate is a child of the page, so drawing one here too would show two.
    if (s.plate == SaucePlate::WithGroup) drawSaucePlate(plate->graphics, row.plateW, row.plateH);
    plate->mouseEnabled = false;  // taps between the pieces reach the page, not the plate
    for (int k = 1; k <= s.step.pieces; ++k) {
        auto p = rt::make<SushiPieceClip>(s.piece, k, row.scale);
        p->name = s.step.piecePrefix + std::to_string(k);
        const rt::Point at = row.place(k);
        p->x = at.x;
        p->y = at.y;
        plate->addChild(p);
    }
    return plate;
}

std::shared_ptr<const rt::ClipDef> pageDef(const SaucePageSettings& s) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    parts::addInputSurface(*def, 1);
    parts::stepCaption(*def, 1, *s.caption, 1, 1);
    const PlateRow row = plateRow(s.step.pieces);
    const unsigned type = s.piece.type;
    if (s.plate == SaucePlate::Pan) {
        // The row sets the width unless panWidth overrides it: three pieces give 3 x 240 + 90 =
        // 810, while level 02's single roll would get 330 and asks for 860.
        const double w = s.panWidth > 0 ? s.panWidth : row.plateW;
        def->place("pan", [w] { return first::plate(w); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    }
    if (s.garnish)
        def->place("hua",
                   [type] {
                       return kit::SushiClips::art(
                           [type](kit::ArtPen& p) { kit::SushiDrawing::garnish(p, type, 1, 200, 90); });
                   },
                   1, 1, {1, -300, kPlateY - 120, 1, 1, 0, 1});
    // The return type is spelled out because the two branches make different types. The captures
    // are copies, so the factory doesn't refer to this call's locals. The roll takes the scale of
    // a row of one, 1.7.
    def->place(s.step.plate,
               [s, row]() -> rt::NodePtr {
                   // Level 02's roll is one piece, the group itself.
                   if (s.step.form == SauceForm::OneRoll) return rt::make<SushiPieceClip>(s.piece, 1, row.scale);
                   return pieces(s, row);
               },
               1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    def->place("ping", [] { return parts::sauceBottles(); }, 1, 1, {1, 0, 430, 1, 1, 0, 1});
    // Only a cue other than TapCue gets the hands: one at the bottles' height, one on the plate.
    if (s.step.cue != SauceCue::TapCue) {
        def->place("hand1", [] { return first::pointingHand(); }, 1, 1, {1, -250, 430, 1, 1, 0, 1});
        def->place("hand2", [] { return first::pointingHand(); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    }
    def->place("okBtn", [] { return parts::okButton(); }, 1, 1, {1, 0, s.step.ok.parkY, 1, 1, 0, 1});
    def->place("jiang", [] { return rt::make<SauceCursorClip>(); }, 1, 1, {1, 0, 0, 1, 1, 0, 1});
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// Both bases are built before settings_, so they must read the constructor's argument and not the
// member.
SaucePage::SaucePage(const SaucePageSettings& settings)
    : MakePage(pageDef(settings)), SauceStep(*this, settings.step), settings_(settings) {
    addFrameScript(1, [this] { startSauce(); });
}

// Points the step at the level root's own lists; without a root the record is empty. A nonzero
// sheetShown takes the place of piArr: with seven pieces and sheetShown 2 the list holds seven 2s.
// That list is a member because the record carries only its address.
SauceStep::Record SaucePage::sauceRecord() {
    LevelRoot* root = levelRoot();
    if (!root) return {};
    if (root->sheetShown != 0) {
        // The sheet is not in the record: the pieces show it from a list of the page's own.
        shownLooks_ = game::makeList(
            std::vector<int>(static_cast<size_t>(settings_.step.pieces), static_cast<int>(root->sheetShown)));
        return {&root->jiangNumArray, &root->jiangNum, &shownLooks_};
    }
    return {&root->jiangNumArray, &root->jiangNum, &root->piArr};
}

rt::NodePtr makeSaucePage(const SaucePageSettings& settings) { return rt::make<SaucePage>(settings); }

// ---------------------------------------------------------------- the cursor and the plate

SauceCursorClip::SauceCursorClip()
    : rt::Clip([] {
          // Built on first use and shared by every cursor. A frame is a sauce colour, not a step
          // of an animation, hence the stop on frame 1.
          static const auto def = parts::framesDef(
              kit::kSauceLooks, [](rt::Graphics& g, int f) { art::squeezeBottlePouring(g, kit::sauceLook(f).rgb); });
          return std::shared_ptr<const rt::ClipDef>(def);
      }()) {
    makeCursor(*this);
    addFrameScript(1, [this] { stop(); });
}

// In a single row the plate is n gaps plus 90 wide, so four pieces give 4 x 215 + 90 = 950. From
// seven pieces on the size is fixed, whatever the count.
PlateRow plateRow(int pieces) {
    PlateRow r;
    r.pieces = pieces;
    if (pieces >= 7) {
        r.gap = 200, r.scale = 1.45, r.plateW = 960, r.plateH = 430;
    } else if (pieces >= 5) {
        r.gap = 185, r.scale = 1.4, r.plateW = pieces * 185 + 90, r.plateH = 300;
    } else if (pieces == 4) {
        r.gap = 215, r.scale = 1.5, r.plateW = 4 * 215 + 90, r.plateH = 300;
    } else {
        r.gap = 240, r.scale = 1.7, r.plateW = pieces * 240 + 90, r.plateH = 300;
    }
    return r;
}

// Centres each row on x = 0. Seven pieces split into 4 and 3: k = 1 gives (1 - 2.5) x 200 = -300,
// k = 5 gives (5 - 4 - 2) x 200 = -200. Dividing by 2.0 keeps the half gap that a row of even
// length needs.
rt::Point PlateRow::place(int k) const {
    if (pieces >= 7) {
        const int back = (pieces + 1) / 2;
        if (k <= back) return {(k - (back + 1) / 2.0) * gap, -90};
        const int front = pieces - back;
        return {(k - back - (front + 1) / 2.0) * gap, 95};
    }
    return {-(pieces - 1) * gap / 2 + (k - 1) * gap, 0};
}

// The outer ellipse is filled, the inner one is only a line. Both are centred on (0, 20): the
// inner is 52 narrower and 48 less high, so its corner moves in by 26 and 24.
void drawSaucePlate(rt::Graphics& g, double w, double h) {
    g.lineStyle(6, 0x9FB3C8);
    g.beginFill(0xFFFFFF);
    g.drawEllipse(-w / 2, -h / 2 + 20, w, h);
    g.endFill();
    g.lineStyle(3, 0xDCE6EF);
    g.drawEllipse(-w / 2 + 26, -h / 2 + 44, w - 52, h - 48);
    g.noLine();
}

}  // namespace levels
