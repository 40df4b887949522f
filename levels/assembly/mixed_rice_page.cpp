/*
 * Builds and drives a page on which three toppings are dragged one after another onto a bowl of
 * rice, the rice is stirred by moving the mouse, and a tofu skin is cut with a knife stroke.
 * pageDef() lays the children out along the page's frames, and the scripts added in the
 * MixedRicePage constructor start what belongs to a frame. A finished drop, pour or stirring moves
 * the page on. Some drawings read the page's frame to choose what they show, so the frame numbers
 * in pageDef(), the constructor and those drawings have to agree. The last cut ends in a sparkle,
 * after which the level root steps on.
 */
#include "levels/assembly/mixed_rice_page.h"

#include "levels/assembly/roll_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/gesture_cue.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kBowlY = -330;
constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
// Comes to -560, which is 70 above the top of the bowl's rim at -330 - 160 = -490.
constexpr double kPourY = kBowlY - 230;
constexpr double kSkinStartX = 1050;
constexpr double kSkinY = -300;
constexpr double kZoneGap = 170;  // the cut's zones stand this far above and below the skin's middle

// The three toppings: seaweed, mushroom, sesame (tool k, cai k, pour clip on frame 4k).
const kit::Words kToppingNames[3] = {texts::kNoriFlakes, texts::kMushroom, texts::kSesame};

// A drawing that follows the frame of the clip that holds it.
class ClipFrameArt : public rt::Node {
public:
    ClipFrameArt(parts::FrameDraw draw, rt::Rect bounds) : drawing_(std::move(draw)), bounds_(bounds) {
        mouseEnabled = false;
    }
    const char* className() const override { return "ClipFrameArt"; }
    // The box is fixed and does not follow the drawing, so the caller has to pass one that covers
    // the art on all frames of the clip.
    std::optional<rt::Rect> selfBounds() const override { return bounds_; }
    bool hitSelf(rt::Point) const override { return false; }
    void drawSelf(cairo_t* cr) const override { current().render(cr); }
    // Takes the version from the same drawing that drawSelf renders, so a frame step of the parent
    // is seen here without this node being told.
    std::optional<uint64_t> drawVersion() const override { return current().version(); }

private:
    const rt::Graphics& current() const {
        auto* clip = dynamic_cast<const rt::Clip*>(parent());
        // Outside a clip there is no frame to follow, and the drawing of frame 1 stands in.
        return drawing_.at(clip ? clip->currentFrame() : 1);
    }
    parts::StepDrawing drawing_;
    rt::Rect bounds_;
};

// A clip of `frames` frames that rests on its frame 1 and shows draw(g, frame).
rt::NodePtr steppedClip(int frames, parts::FrameDraw draw, rt::Rect bounds) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    // One art node spans all the frames: a step of the clip keeps the node and only changes what
    // it draws.
    def->place(
        "instanceArt", [draw, bounds] { return rt::make<ClipFrameArt>(draw, bounds); }, 1, frames);
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// Topping k strewn over an oval `spread` wide (1.6 x 0.6 of it), laid out by `seed`.
void sprinkle(rt::Graphics& g, int k, double spread, uint32_t seed, int count = 10) {
    // A spread of 110 gives 352 x 132, which stays inside the 510 x 230 rice of the bowl; 44 gives
    // about 141 x 53 for the 220 x 130 dish.
    const double w = spread * 3.2, h = spread * 1.2;
    if (k == 0) art::noriFlakes(g, w, h, count, 0, 0, seed);
    else if (k == 1) art::mushroomBits(g, w, h, count, 0, 0, seed);
    else art::sesameSeeds(g, w, h, count + 6, 0, 0, seed);
}

// The container stays open to the mouse while its children do not, so a press on the dish, the
// topping or the name tag counts as a press on the tool, which is what toppingDrop arms.
rt::NodePtr toppingTool(int k) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::footprint(c->graphics, 240, 170);
    art::shadow(c->graphics, 0, 70, 200, 26);
    art::dish(c->graphics, 220, 130);
    c->addChild(parts::deco([k](rt::Graphics& g) { sprinkle(g, k, 44, 40 + k, 12); }));
    c->addChild(art::nameTag(texts::tr(kToppingNames[k]), 112));
    return c;
}

// The bag of a topping, tipped over the bowl, as it stands after its pour.
rt::NodePtr toppingBag(int k) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->rotation = -35;
    art::paperBag(c->graphics, 160, 200);
    c->addChild(parts::deco([k](rt::Graphics& g) {
        if (k == 0) art::noriFlakes(g, 80, 50, 6, 0, 16, 3);
        else if (k == 1) art::mushroomBits(g, 70, 40, 4, 0, 16, 3);
        else art::sesameSeeds(g, 80, 50, 10, 0, 16, 3);
    }));
    return c;
}

// A pour: the bag tips over and the topping falls into the bowl.
std::shared_ptr<const rt::ClipDef> pourDef(int k, int frames) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("instanceBag",
               [k] {
                   auto bag = toppingBag(k);
                   // toppingBag hands the bag out already tipped, but the pour has to begin with
                   // it upright.
                   bag->rotation = 0;
                   return bag;
               },
               1, frames, {1, 0, 0, 1, 1, 0, 1});
    // The bag is at -35 from the middle frame to the last. That is also the rotation toppingBag
    // gives, so the `cai` bag that replaces the pour clip at the same spot on the next page frame
    // shows no jump.
    def->key({frames / 2, 0, 0, 1, 1, -35, 1});
    def->key({frames, 0, 0, 1, 1, -35, 1});
    def->place("instanceFall",
               [k] {
                   // The topping falling in a loose column.
                   return parts::deco([k](rt::Graphics& g) {
                       if (k == 0) art::noriFlakes(g, 50, 220, 8, 0, 100, 7);
                       else if (k == 1) art::mushroomBits(g, 50, 220, 6, 0, 100, 7);
                       else art::sesameSeeds(g, 50, 220, 14, 0, 100, 7);
                   });
               },
               frames / 2, frames, {frames / 2, -30, 80, 1, 0.3, 0, 1});
    // The column grows downwards while it fades. Its middle lies at 100 in its own drawing, so it
    // goes from 80 + 0.3 * 100 = 110 to 120 + 100 = 220 below the clip's origin; with the clip at
    // -560 that ends at -340, close to the bowl's middle at -330.
    def->key({frames, -30, 120, 1, 1, 0, 0.4});
    return def;
}

rt::NodePtr pourClip(int k) {
    rt::NodePtr c;
    if (k == 0) c = rt::make<SeaweedPourClip>();
    else if (k == 1) c = rt::make<MushroomPourClip>();
    else c = rt::make<SesamePourClip>();
    c->mouseEnabled = false;
    if (auto* cc = dynamic_cast<rt::Container*>(c.get())) cc->mouseChildren = false;
    return c;
}

// The bowl with the rice and the toppings poured so far (by the page's frame).
rt::NodePtr bowl() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    // A wide lacquered bowl, its rice seen from above.
    auto& g = c->graphics;
    art::shadow(g, 10, 20, 610, 320);
    g.lineStyle(5, art::palette::kInk);
    g.beginFill(0xA8322D);
    g.drawEllipse(-300, -160, 600, 320);
    g.endFill();
    g.noLine();
    // The lacquer's light on the rim: a crescent at the top left.
    g.beginFill(0xCF6A5F);
    g.drawEllipse(-296, -157, 588, 312);
    g.endFill();
    // Shifted 6 right and 7 down against the lighter ellipse, it covers all of that but a thin
    // strip at the left and top. The order of the two fills makes the crescent.
    g.beginFill(0xA8322D);
    g.drawEllipse(-290, -150, 586, 308);
    g.endFill();
    g.beginFill(0x1E1A18);
    g.drawEllipse(-268, -134, 536, 262);
    g.endFill();
    art::riceHeap(g, 510, 230, 0, -5, 17);
    c->addChild(rt::make<parts::PageFrameArt>(
        [](rt::Graphics& g, int frame) {
            // Each topping shows in the bowl once its pour has ended, until the stirring takes over.
            if (frame >= MixedRicePage::kStirFrame) return;
            // Topping k is poured on page frame 4 * (k + 1), so the first shows from frame 5, the
            // second from 9 and the third from 13.
            for (int k = 0; k < 3; ++k)
                if (frame > 4 * (k + 1)) sprinkle(g, k, 110, 60 + static_cast<uint32_t>(k));
        },
        rt::Rect{-300, -160, 600, 320}));
    return c;
}

// Has the size and offset of the rice heap in bowl() and is placed at the same point, so that
// raising its alpha turns the plain rice into mixed rice without any shift.
rt::NodePtr mixedOverlay() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    // The rice mixed through: still rice-coloured, the three toppings spread all over it.
    assembly_art::mixedRiceHeap(c->graphics, 510, 230, 0, -5, 23);
    // The swirl the stirring leaves, turning as it goes.
    auto paddle = rt::make<rt::Node>();
    // moveHandler looks the swirl up by this name to turn it.
    paddle->name = "jiaoban";
    paddle->mouseEnabled = false;
    paddle->graphics.lineStyle(8, 0xE4DBC6, 0.9);
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i <= 8; ++i) {
            // Each arm is a spiral of nine points whose radius grows from 20 to 100 over 2.4
            // radians; the second arm starts half a turn later. The factors 1.4 and 0.6 flatten it
            // to the bowl's oval.
            const double a = arm * M_PI + i * 0.3, r = 20 + i * 10;
            const double x = std::cos(a) * r * 1.4, y = std::sin(a) * r * 0.6;
            if (i == 0) paddle->graphics.moveTo(x, y);
            else paddle->graphics.lineTo(x, y);
        }
    }
    paddle->graphics.noLine();
    c->addChild(paddle);
    return c;
}

// The turning-arrow hint of the stirring.
// The stirring hint: the kit's circling cue, flat like the bowl seen from the side.
rt::NodePtr turnHint() { return kit::GestureCue::circle(150, 70); }

// The tofu skin, cut through its middle once the page has passed its cut frame.
rt::NodePtr tofuSkin() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->addChild(rt::make<parts::PageFrameArt>(
        [](rt::Graphics& g, int frame) {
            const bool cut = frame > MixedRicePage::kCutFrame;
            // Each half is 300 wide around x -150 or 150, so uncut they meet at 0. Cut, they move
            // 14 apart each way and reach 314, still inside the bounds of 320; a wider gap needs
            // wider bounds.
            const double gap = cut ? 14 : 0;
            art::tofuSkin(g, 300, 240, -150 - gap, 0);
            art::tofuSkin(g, 300, 240, 150 + gap, 0);
        },
        rt::Rect{-320, -125, 640, 250}));
    return c;
}

// The skin is 240 high, so its edges lie 120 from its middle and the zones at 170 stand 50 beyond
// them.
rt::NodePtr cutZones() { return parts::knifeCutZones(0, {-kZoneGap, kZoneGap}); }

std::shared_ptr<const rt::ClipDef> pageDef() {
    // Built on the first call and then shared by all pages of this class, so nothing that belongs
    // to a single page may be captured in it.
    static const std::shared_ptr<const rt::ClipDef> shared = [] {
        constexpr int N = MixedRicePage::kFrames;
        constexpr int stir = MixedRicePage::kStirFrame;
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(N);
        parts::addInputSurface(*def, N);
        parts::stepCaption(*def, 1, texts::kMixRice, 1, stir - 1);
        parts::stepCaption(*def, 2, texts::kMixedRiceStir, stir, stir);
        parts::stepCaption(*def, 3, texts::kMixedRiceCut, stir + 1, N);
        def->place("mifan", [] { return bowl(); }, 1, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        for (int k = 0; k < 3; ++k) {
            const int first = 4 * k + 2;  // slide-in frame; the drag is on the next one
            def->place("tool" + std::to_string(k + 1), [k] { return toppingTool(k); }, first, first + 1,
                       {1, kToolStartX, kToolY, 1, 1, 0, 1});
            // The pour clip and the bag after it are on stage for one page frame each: for k = 0
            // the tool has frames 2 and 3, the pour 4 and the bag 5.
            def->place("instancePour" + std::to_string(k + 1), [k] { return pourClip(k); }, first + 2, first + 2,
                       {1, MixedRicePage::kBowlX, kPourY, 1, 1, 0, 1});
            def->place("cai" + std::to_string(k + 1), [k] { return toppingBag(k); }, first + 3, first + 3,
                       {1, MixedRicePage::kBowlX, kPourY, 1, 1, 0, 1});
        }
        // The stirring.
        def->place("mifan_jiao", [] { return mixedOverlay(); }, stir, stir,
                   {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 0});
        constexpr int steps = MixedRicePage::kStirSteps;
        for (int k = 0; k < 3; ++k) {
            def->place(
                "jiao" + std::to_string(k + 1),
                [k] {
                    return steppedClip(
                        steps,
                        [k](rt::Graphics& g, int f) { sprinkle(g, k, 110, 60 + static_cast<uint32_t>(k + 3 * f)); },
                        rt::Rect{-260, -120, 520, 240});
                },
                stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        }
        def->place("shaozi",
                   [] {
                       return steppedClip(
                           steps,
                           [](rt::Graphics& g, int f) {
                               // Half a radian per step around an oval of 150 x 60. On frame 1 the
                               // paddle is drawn at about (132, -81).
                               double a = f * 0.5;
                               double x = std::cos(a) * 150, y = std::sin(a) * 60;
                               art::ricePaddle(g, x, y - 110);
                           },
                           rt::Rect{-230, -320, 460, 430});
                   },
                   stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        def->place("zhuan", [] { return turnHint(); }, stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        // The tofu skin and its cut.
        def->place("doupi", [] { return tofuSkin(); }, stir + 1, N, {1, kSkinStartX, kSkinY, 1, 1, 0, 1});
        // Placed where the skin comes to rest, not where it enters, so the zones fit it only once
        // the slide of the frame before has ended.
        def->place("hit_mc1", [] { return cutZones(); }, MixedRicePage::kCutFrame, MixedRicePage::kCutFrame,
                   {1, MixedRicePage::kSkinX, kSkinY, 1, 1, 0, 1});
        def->place("sb", [] { return parts::knife(); }, MixedRicePage::kCutFrame, N,
                   {1, 400, kSkinY - 260, 1, 1, 0, 1});
        def->place("tip_drag", [] { return parts::dragHint(); }, 1, N, {1, 0, 330, 1, 1, 0, 1}).hidden();
        def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, N,
                   {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return shared;
}

}  // namespace

SeaweedPourClip::SeaweedPourClip() : PourClip(pourDef(0, kStopFrame)) {}
MushroomPourClip::MushroomPourClip() : PourClip(pourDef(1, kStopFrame)) {}
SesamePourClip::SesamePourClip() : PourClip(pourDef(2, kStopFrame)) {}

MixedRicePage::MixedRicePage() : KnifeStrokePage(pageDef(), kCutFrame + 1) {
    addFrameScript(1, [this] {
        stop();
        hideHint(at("tip_drag"));
        if (rt::Node* s = at("shan")) s->visible = false;
        // pageDef() places the bowl at its resting x. The script first moves it to the start and
        // then slides it back to kBowlX, where the stirring layers are placed too.
        if (rt::Node* b = at("mifan")) {
            b->x = kBowlStartX;
            wpMoveFun1(*b, kBowlX);
        }
    });
    for (int k = 1; k <= 3; ++k) {
        // The same frame as 4 * k + 2 in pageDef(), where k counts from 0: tool 2 slides in on 6,
        // is dragged on 7, pours on 8 and its bag leaves on 9. Both loops and the frame test in
        // bowl() have to change together.
        const int first = 4 * k - 2;
        const std::string tool = "tool" + std::to_string(k);
        const std::string cai = "cai" + std::to_string(k);
        addFrameScript(first, [this, tool] {
            if (rt::Node* t = getChildByName(tool)) wpMoveFun1(*t, kToolX);
        });
        addFrameScript(first + 1, [this, k] { toppingDrop(k); });
        // first + 2: the pour clip moves the page on.
        addFrameScript(first + 3, [this, cai] {
            if (rt::Node* c = getChildByName(cai)) wpMoveFun2(*c, kCaiOutX);
        });
    }
    addFrameScript(kStirFrame, [this] { startStirring(); });
    addFrameScript(kStirFrame + 1, [this] {
        if (rt::Node* d = at("doupi")) wpMoveFun1(*d, kSkinX);
    });
    addFrameScript(kCutFrame, [this] { armStroke(); });
}

// Arms the drag of tool `k` (1 ... 3) onto the bowl. If the tool or the bowl is not on stage,
// nothing is armed and the page stays on this frame.
void MixedRicePage::toppingDrop(int k) {
    rt::Node* tool = getChildByName("tool" + std::to_string(k));
    rt::Node* target = at("mifan");
    if (!tool || !target) return;
    // The drop callback holds the tool weakly, so it does not keep alive a node that the timeline
    // has taken off.
    std::weak_ptr<rt::Node> wt = tool->ptr(), wb = target->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = target;
    opts.hintHide = HintHide::OnPress;
    Home home = armToolDrag(
        *tool, parts::overlapping(*tool, *target),
        [this, wt] {
            // Hidden before the step, while the tool's own frame is still the current one.
            if (auto t = wt.lock()) t->visible = false;
            okFun();
        },
        opts, 1);
    // Maps `k` to the page's own fields for that tool; an index outside 1 ... 3 would write past
    // the table.
    double* homes[3][2] = {{&tool1InitX, &tool1InitY}, {&tool2InitX, &tool2InitY}, {&tool3InitX, &tool3InitY}};
    *homes[k - 1][0] = home.x;
    *homes[k - 1][1] = home.y;
}

// Sets the counters and the overlay back to zero before listening, since the alpha of the overlay
// decides when the stirring ends. The listener sits on the display root, so moves beside the bowl
// count as well.
void MixedRicePage::startStirring() {
    num = 0;
    stirSteps_ = 0;
    if (rt::Node* o = at("mifan_jiao")) o->alpha = 0;
    stirring_ = true;
    displayRoot().addEventListener(rt::ev::MouseMove, this, &MixedRicePage::moveHandler);
}

// Turns mouse moves into stirring: each kMovesPerStep moves make one step, which advances the
// paddle and the three topping layers, turns the swirl and raises the overlay's alpha by 1 /
// kStirSteps.
void MixedRicePage::moveHandler(rt::Event&) {
    // A parked level still hears the display root's moves: they are not its stirring.
    if (!stirring_ || !parts::shownOnScreen(*this)) return;
    if (auto* z = dynamic_cast<rt::Clip*>(at("zhuan"))) {
        z->visible = false;
        z->stop();
    }
    rt::Node* overlay = at("mifan_jiao");
    ++num;
    if (num % kMovesPerStep == 0) {
        for (const char* n : {"shaozi", "jiao1", "jiao2", "jiao3"})
            if (auto* c = dynamic_cast<rt::Clip*>(at(n))) c->nextFrame();
        stirSteps_ = std::min(stirSteps_ + 1, kStirSteps);
        if (overlay) {
            overlay->alpha = stirSteps_ / static_cast<double>(kStirSteps);
            if (auto* oc = dynamic_cast<rt::Container*>(overlay))
                if (rt::Node* paddle = oc->getChildByName("jiaoban")) paddle->rotation += kTurnPerStep;
        }
    }
    // The floor is 1 only at full alpha, which the last step reaches exactly as kStirSteps /
    // kStirSteps; one step short still floors to 0.
    if (overlay && std::floor(overlay->alpha) == 1) endStirring();
}

void MixedRicePage::endStirring() {
    // The flag and the listener go before the sparkle starts, so that moves made while it plays
    // cannot end the stirring a second time.
    stirring_ = false;
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &MixedRicePage::moveHandler);
    if (rt::Node* s = at("shaozi")) s->visible = false;
    playSparkleThen(2, [this] { okFun(); });
}

// Steps the level root and not the page, because the cut is the page's last task.
void MixedRicePage::closeAfterLastCut() {
    // The sparkle rests on its frame 1 after its first run; it plays on from there.
    playSparkleThen(1, [this] { stepRoot(); });
}

rt::NodePtr makeMixedRicePage() { return rt::make<MixedRicePage>(); }

}  // namespace levels
