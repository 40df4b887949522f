/*
 * Runs the pages on which food is cut into pieces by knife strokes, with one page frame for each
 * cut. A stroke raises a flag for each zone the knife touches; a release with all flags up moves
 * the page one frame on, which brings the next cut's zones and makes the art, drawn from the
 * page's current frame, show one more cut. KnifeStrokePage owns the stroke and calls
 * closeAfterLastCut on the last frame of cutting, where the derived pages start their sparkle. The
 * frame numbers in the clip definitions, the constructor arguments and the frame scripts depend on
 * one another and must change together.
 */
#include "levels/common/slicing_pages.h"

#include <algorithm>
#include <vector>

#include "kit/art_image.h"
#include "kit/sushi_clips.h"

#include "kit/sound_manager.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kWorkY = -300;
constexpr double kRollW = 700;    // the length of what is cut (kit::SushiDrawing::slicedSize)
constexpr double kZoneGap = 150;  // zones stand this far above and below the roll's middle

// The zones of cut j (1-based) of a roll of `pieces` pieces.
rt::NodePtr zonesOfCut(int j, int pieces) {
    // Cut j runs from 1 to pieces - 1. For 3 pieces the cuts lie at -350 + 700 / 3, about -117,
    // and at about 117. kRollW is a double, so the division keeps its fraction.
    return parts::knifeCutZones(-kRollW / 2 + kRollW * j / pieces, {-kZoneGap, kZoneGap});
}

constexpr double kToolScale = 0.57;  // the whole roll on its tool, 400 wide

// The cucumber of the place-and-slice page, w long along x around the origin, in three
// lengths of which the first `cuts` boundaries (from the left) are cut through, the cut
// lengths pulled apart to the left; the part not yet cut stays where the whole lay, so each
// cut falls where its zones mark it.
void cucumberPieces(rt::Graphics& g, double w, int cuts) {
    const int kind = ingredientLook(1).kind;
    const double h = w * 0.13, gap = w * 0.03;
    if (cuts <= 0) {
        art::ingredient(g, kind, w, h);
        return;
    }
    const double third = w / 3;
    // The number of thirds still in one piece: 3 with no cut, 2 after one, 1 after two. Capping
    // cuts at 2 keeps at least one third for the uncut part.
    const int joined = 3 - std::min(cuts, 2);
    // Each cut length moves left by one gap for every cut to its right. With w = 700 and two cuts
    // the gap is 21, so the centres go from about -233 to -275 and from 0 to -21, while the last
    // third stays at about 233.
    for (int i = 0; i < 3 - joined; ++i)
        art::ingredient(g, kind, third, h, -w / 2 + third * (i + 0.5) - gap * (cuts - i));
    const double restW = third * joined;
    art::ingredient(g, kind, restW, h, w / 2 - restW / 2);
}

// Knife, zones per cut frame and sparkle, from the first frame of cutting on.
void placeKnifeParts(rt::ClipDef& def, int firstCutFrame, int cuts, int frames, bool small) {
    for (int j = 1; j <= cuts; ++j) {
        // Each holder lives for a single frame under the same name, so a lookup of "hit_mc1" finds
        // the zones of the cut now due, and none once the last cut is made.
        int f = firstCutFrame + j - 1;
        def.place("hit_mc1", [j, cuts] { return zonesOfCut(j, cuts + 1); }, f, f, {1, 0, kWorkY, 1, 1, 0, 1});
    }
    def.place("sb", [] { return parts::knife(); }, 1, frames, {1, 420, kWorkY - 120, 1, 1, 0, 1});
    if (small) def.place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
    else def.place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
}

std::shared_ptr<const rt::ClipDef> slicingDef(const SlicingMember& m) {
    auto def = std::make_shared<rt::ClipDef>();
    // Two cuts give frames 1 and 2 for cutting and frame 3 for the finished roll. The small
    // sparkle adds frame 4, whose script moves the level root on.
    const int last = m.cuts + 1;
    const int frames = m.smallSparkle ? last + 1 : last;
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kSliceCircles, 1, frames);
    const int pieces = m.cuts + 1;
    const unsigned type = m.type;
    def->place("sushi",
               [pieces, type] {
                   auto c = rt::make<rt::Container>();
                   c->mouseEnabled = false;
                   c->mouseChildren = false;
                   // Look 1 is the default; showSheetShown swaps this child for another look when
                   // the level root has one recorded.
                   c->addChild(SlicedArt::cutFromFrame(type, 1, pieces, 1, 1.0));
                   return c;
               },
               1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
    placeKnifeParts(*def, 1, m.cuts, frames, m.smallSparkle);
    return def;
}

std::shared_ptr<const rt::ClipDef> placeAndSliceDef(unsigned type) {
    auto def = std::make_shared<rt::ClipDef>();
    // Frames 1 and 2 belong to the item on its tool, 3 and 4 each wait for a cut, and 5 shows the
    // finished pieces. The page's constructor passes the same 5 as its last cut frame.
    const int frames = 5;
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kLiftAndSliceTwo, 1, frames);
    def->place("instanceMat", [] { return parts::workBoard(800, 280); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
    // The cucumber, as it was cut on the page before: whole and named on the tool, cut in
    // three on the board (one more cut on each frame from the first cut frame on).
    def->place("tool1",
               [] {
                   auto c = rt::make<rt::Container>();
                   c->mouseChildren = false;
                   // It takes presses over its place, its name included.
                   art::footprint(c->graphics, kRollW * kToolScale, 240);
                   c->addChild(parts::deco([](rt::Graphics& g) { cucumberPieces(g, kRollW * kToolScale, 0); }));
                   c->addChild(art::nameTag(texts::tr(texts::kCucumber), 104));
                   return c;
               },
               1, 2, {1, 1050, 470, 1, 1, 0, 1});
    // Takes over on the frame after tool1's last, so the whole cucumber and the one on the board
    // are not shown together.
    def->place("sushi",
               [] {
                   auto c = rt::make<rt::Container>();
                   c->mouseEnabled = false;
                   c->mouseChildren = false;
                   // Frames 3, 4 and 5 draw 0, 1 and 2 cuts. The box is 80 wider on each side
                   // because the pieces spread: after two cuts the leftmost one reaches 42 beyond
                   // the roll's own end.
                   c->addChild(rt::make<parts::PageFrameArt>(
                       [](rt::Graphics& g, int frame) { cucumberPieces(g, kRollW, std::clamp(frame - 3, 0, 2)); },
                       rt::Rect{-kRollW / 2 - 80, -80, kRollW + 160, 160}));
                   return c;
               },
               3, frames, {1, 0, kWorkY, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 300, 1, 1, 0, 1}).hidden();
    placeKnifeParts(*def, 3, 2, frames, false);
    return def;
}

}  // namespace

// ---------------------------------------------------------------- what is cut

SlicedArt::SlicedArt(unsigned type, int look, double scale, int frames,
                     std::function<kit::SushiDrawing::Cut(int)> cutAt)
    : drawing_([type, look, scale, cutAt](rt::Graphics& g, int frame) {
          kit::ArtPen pen(g, 0, 0, scale);
          kit::SushiDrawing::sliced(pen, type, look, cutAt(frame));
      }) {
    mouseEnabled = false;
    double gap = 0;
    // The bounds are taken from the widest gap on any frame, so they hold for the whole sequence
    // and need no update as the page advances. At least frame 1 is looked at, even when frames is
    // 0 or less.
    for (int f = 1; f <= std::max(1, frames); ++f) gap = std::max(gap, cutAt(f).gap);
    // The piece count is read from frame 1 alone, so cutAt has to return the same count on every
    // frame.
    const kit::SushiDrawing::Cut first = cutAt(1);
    const rt::Rect b = kit::SushiDrawing::slicedBox(type, first.pieces, gap);
    bounds_ = {b.x * scale, b.y * scale, b.width * scale, b.height * scale};
}

std::shared_ptr<SlicedArt> SlicedArt::cutFromFrame(unsigned type, int look, int pieces, int firstCutFrame,
                                                   double scale) {
    const int frames = firstCutFrame + pieces;
    return rt::make<SlicedArt>(type, look, scale, frames, [pieces, firstCutFrame](int frame) {
        kit::SushiDrawing::Cut c;
        c.pieces = pieces;
        // With 3 pieces and cutting from frame 1, frames 1, 2 and 3 give 0, 1 and 2 cuts. The
        // clamp keeps earlier frames whole and later ones, such as the small sparkle's extra
        // frame, fully cut.
        c.cuts = std::clamp(frame - firstCutFrame, 0, pieces - 1);
        return c;
    });
}

// The picture follows the frame of the page around it, so the art keeps no cut count of its own.
// Outside a page it shows frame 1.
const rt::Graphics& SlicedArt::current() const {
    MakePage* page = enclosingPage(*this);
    return drawing_.at(page ? page->currentFrame() : 1);
}

void SlicedArt::drawSelf(cairo_t* cr) const { kit::ArtImage::paint(cr, current()); }

// Must come from the same drawing that drawSelf paints, or the version would not change along with
// the picture when the page moves to another frame.
std::optional<uint64_t> SlicedArt::drawVersion() const { return current().version(); }

// ---------------------------------------------------------------- knife stroke

KnifeStrokePage::KnifeStrokePage(std::shared_ptr<const rt::ClipDef> def, int lastCutFrame, int zones)
    : MakePage(std::move(def)), lastCutFrame_(lastCutFrame), zones_(zones == 3 ? 3 : 2) {}

// Starts with all flags down and listens on the page itself. Each listener added here has its
// counterpart in disarmStroke.
void KnifeStrokePage::armStroke() {
    isDown1 = false;
    hbFlag1_1 = false;
    hbFlag1_2 = false;
    hbFlag1_3 = false;
    addEventListener(rt::ev::MouseDown, this, &KnifeStrokePage::onDown1);
    addEventListener(rt::ev::MouseMove, this, &KnifeStrokePage::onMove1);
    addEventListener(rt::ev::MouseUp, this, &KnifeStrokePage::onUp1);
    armed_ = true;
}

void KnifeStrokePage::disarmStroke() {
    removeEventListener(rt::ev::MouseDown, this, &KnifeStrokePage::onDown1);
    removeEventListener(rt::ev::MouseMove, this, &KnifeStrokePage::onMove1);
    removeEventListener(rt::ev::MouseUp, this, &KnifeStrokePage::onUp1);
    armed_ = false;
}

void KnifeStrokePage::onDown1(rt::Event&) { isDown1 = true; }

void KnifeStrokePage::onMove1(rt::Event&) {
    if (!isDown1) return;
    rt::Node* sb = getChildByName("sb");
    if (!sb) return;
    // The knife is moved before the zones are tested, since the overlap is measured at its new
    // place. Flags are only raised here, so the zones may be crossed in any order.
    rt::Point p = pointer();
    sb->x = p.x;
    sb->y = p.y;
    auto* holder = dynamic_cast<rt::Container*>(getChildByName("hit_mc1"));
    if (!holder) return;
    if (rt::Node* z = holder->getChildByName("hit1"); z && overlapTest(*z, *sb)) hbFlag1_1 = true;
    if (rt::Node* z = holder->getChildByName("hit2"); z && overlapTest(*z, *sb)) hbFlag1_2 = true;
    if (zones_ == 3)
        if (rt::Node* z = holder->getChildByName("hit3"); z && overlapTest(*z, *sb)) hbFlag1_3 = true;
}

void KnifeStrokePage::onUp1(rt::Event&) {
    isDown1 = false;
    // A release short of the full set moves nothing and leaves the flags already raised, so the
    // next press can add the missing zone. The third flag counts only on pages built with three
    // zones.
    if (!(hbFlag1_1 && hbFlag1_2 && (zones_ < 3 || hbFlag1_3))) return;
    nextFrame();
    kit::SoundManager::GetInstance(*this).playEffectSound(9);
    // The next frame has zones of its own, so flags kept from this cut would count towards the
    // following one.
    hbFlag1_1 = false;
    hbFlag1_2 = false;
    hbFlag1_3 = false;
    // Tested after the step forward: with a last cut frame of 3, the release on frame 2 arrives on
    // 3 and ends the cutting. Strokes are disarmed before the close, so none can advance the page
    // during the sparkle.
    if (currentFrame() >= lastCutFrame_) {
        disarmStroke();
        closeAfterLastCut();
    }
}

// Shifts the roll to startX and tweens it back to its placed x, which therefore has to be read
// first. Without a "sushi" child it returns and done is not called.
void KnifeStrokePage::slideRollIn(double startX, std::function<void()> done) {
    rt::Node* s = getChildByName("sushi");
    if (!s) return;
    double placed = s->x;
    s->x = startX;
    rt::TweenProps back;
    back.x = placed;
    tweenChild(s, back, rt::Ease::BackOut, std::move(done));
}

void KnifeStrokePage::playBigSparkle() {
    auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"));
    if (!s) return;
    s->addEventListener(kShanOver, this, &KnifeStrokePage::shanOverHandler);
    s->play();
}

// The listener comes off before the root is stepped, so one run of the sparkle steps it once.
void KnifeStrokePage::shanOverHandler(rt::Event&) {
    if (rt::Node* s = getChildByName("shan"))
        s->removeEventListener(kShanOver, this, &KnifeStrokePage::shanOverHandler);
    stepRoot();
}

// ---------------------------------------------------------------- SlicingPage

SlicingPage::SlicingPage(SlicingMember member) : KnifeStrokePage(slicingDef(member), member.cuts + 1), member_(member) {
    // Frame 1 is both the arrival and the first cut. The zones stay hidden until the roll has slid
    // into place, when comFun shows them; the stroke listeners are armed without waiting for that.
    addFrameScript(1, [this] {
        stop();
        showSheetShown();
        if (rt::Node* h = getChildByName("hit_mc1")) h->visible = false;
        slideRollIn(kStartX, [this] { comFun(); });
        armStroke();
    });
    // For two cuts this is frame 4. No stroke leads there, because strokes are disarmed on frame
    // 3.
    if (member_.smallSparkle) addFrameScript(member_.cuts + 2, [this] { stepRoot(); });
}

// Hands the home position back through homeX and homeY for the page to keep; without "tool1" both
// stay as they were. The drag hint is set to hide on the press.
void KnifeStrokePage::armItemLift(double liftLine, int hintFrame, double& homeX, double& homeY) {
    rt::Node* t = getChildByName("tool1");
    if (!t) return;
    DragOptions opts;
    opts.hint = getChildByName("tip_drag");
    opts.hintHide = HintHide::OnPress;
    Home home = parts::armLiftAway(*this, *t, liftLine, opts, hintFrame);
    homeX = home.x;
    homeY = home.y;
}

// The roll in the sheet that the level's earlier page chose, where the level keeps one.
void SlicingPage::showSheetShown() {
    LevelRoot* root = levelRoot();
    auto* holder = dynamic_cast<rt::Container*>(getChildByName("sushi"));
    // A sheetShown of 0 means no sheet is recorded, and the roll from the clip definition stays.
    if (!root || !holder || root->sheetShown == 0) return;
    // Only the holder's content is replaced, so its place and the slide are unaffected. Piece
    // count, first cut frame and scale must equal those in slicingDef, or the cuts drawn would not
    // match the zones.
    holder->removeChildren();
    holder->addChild(
        SlicedArt::cutFromFrame(member_.type, static_cast<int>(root->sheetShown), member_.cuts + 1, 1, 1.0));
}

void SlicingPage::comFun() {
    if (rt::Node* h = getChildByName("hit_mc1")) h->visible = true;
}

void SlicingPage::closeAfterLastCut() {
    // The two sparkles end the page by different routes. The small one is only played, and the
    // root is stepped by the script of the extra frame; the big one is listened to, and its end
    // event steps the root.
    if (member_.smallSparkle) {
        if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) s->play();
        return;
    }
    playBigSparkle();
}

// ---------------------------------------------------------------- PlaceAndSlicePage

PlaceAndSlicePage::PlaceAndSlicePage(unsigned type) : KnifeStrokePage(placeAndSliceDef(type), 5) {
    addFrameScript(1, [this] {
        stop();
        if (rt::Node* t = getChildByName("tool1")) wpMoveFun1(*t, 0);
    });
    addFrameScript(2, [this] { armItemLift(kLiftLine, 1, tool1_x, tool1_y); });
    // Strokes wait for frame 3, the first with zones. Armed earlier, they would make the knife
    // follow the pointer while the item is being dragged.
    addFrameScript(3, [this] { armStroke(); });
}

// This page has no extra frame after its last cut, so the root is stepped from the sparkle's end
// event.
void PlaceAndSlicePage::closeAfterLastCut() { playBigSparkle(); }

rt::NodePtr makeSlicingPage(SlicingMember member) { return rt::make<SlicingPage>(member); }
rt::NodePtr makePlaceAndSlicePage(unsigned type) { return rt::make<PlaceAndSlicePage>(type); }

}  // namespace levels
