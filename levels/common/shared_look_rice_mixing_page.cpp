/*
 * Builds and runs the page on which four containers are dragged to a bowl and poured, and the rice
 * is then stirred with a paddle. pageDef() places the clips on the frames they live on, and the
 * constructor gives those frames actions that bring a container in, arm its drag, pour it and send
 * it out. frame1() draws the page's look before the look groups need it. From kStirFrame on,
 * pointer moves and a clock tick share the counters num, jiao and jshiNum until stirEnd() closes
 * the stirring. The sparkle's end then steps the level root. Clips are found by name, so the names
 * in pageDef() and in the actions must agree.
 */
#include "levels/common/shared_look_rice_mixing_page.h"

#include <algorithm>
#include <cmath>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/rice_mixing_art.h"
#include "levels/common/tool_art.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// Also the length of kLookRgb and the frame count of every look group, so a new look needs a
// colour as well.
constexpr int kLooks = 6;
constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kBowlX = 0, kBowlY = -300;
constexpr double kPourY = -460;  // pours fall from here into the bowl

// Look k (1 ... 6) of the bowl and of every group.
constexpr uint32_t kLookRgb[kLooks] = {0x3F6E9E, 0x9E3F4C, 0x4C9E6A, 0xC08A2E, 0x7A4C9E, 0x2E9EA0};
// Looks count from 1 and the table from 0: look 3 reads entry 2. Numbers out of range take the
// nearest look, so 0 gives look 1 and 9 gives look 6.
uint32_t lookRgb(int look) { return kLookRgb[static_cast<size_t>(std::clamp(look, 1, kLooks) - 1)]; }

// Cuts the random number into six equal parts: 0.5 * 6 = 3, plus 1 makes look 4. The clamp keeps a
// draw of exactly 1, which would give 7, at look 6.
unsigned drawLook() {
    double r = rt::runtime().random().next();
    return std::clamp(static_cast<unsigned>(std::floor(r * kLooks)) + 1, 1u, static_cast<unsigned>(kLooks));
}

// Six frames, look k on frame k.
std::shared_ptr<rt::ClipDef> looksDef(const std::function<rt::NodePtr(int look)>& make) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(kLooks);
    // The first and last frame are both k, so exactly one look stands on each frame. `make` and
    // `k` are captured by value because the maker is called after this function has returned.
    for (int k = 1; k <= kLooks; ++k) def->place("instanceLook" + std::to_string(k), [make, k] { return make(k); }, k, k);
    return def;
}

// The rice is smaller than the bowl, which leaves a rim of 240 - 168 = 72 in the page's colour
// around it.
constexpr double kBowlR = 240, kRiceR = 168;
constexpr uint32_t kVinegar = 0xE8C77A, kSugarTrim = 0x8A6A4A;

// A group that draws look k of the page with `draw(g, k)` (the page's look, wherever the
// group stands).
rt::NodePtr lookGroup(std::function<void(rt::Graphics&, int look)> draw) {
    return rt::make<VariantGroup>(looksDef([draw](int k) { return parts::deco([draw, k](rt::Graphics& g) { draw(g, k); }); }));
}
void vinegarBottle(rt::Graphics& g, int look) { art::liquidBottle(g, kVinegar, lookRgb(look)); }
void saltBox(rt::Graphics& g, int look) { art::saltBox(g, lookRgb(look)); }
void riceBowl(rt::Graphics& g, int look) { art::sideBowl(g, 200, 130, lookRgb(look)); }

// A pour: the container (in the page's look) tips over the bowl and empties into it.
std::shared_ptr<const rt::ClipDef> pourOf(int frames, art::PourFall fall, uint32_t rgb,
                                          std::function<void(rt::Graphics&, int look)> vessel) {
    // The last argument is the drop from the pour's place to the bowl's middle: 460 - 300 = 160.
    // It follows both constants, so moving the bowl or the pours keeps the fall ending in the
    // bowl.
    return art::pourDef(frames, fall, rgb, [vessel] { return lookGroup(vessel); }, -kPourY + kBowlY);
}

// A container's two looks (resting, held), its name below; the contents are placed by the
// container's maker.
std::shared_ptr<rt::ClipDef> toolDef(const kit::Words& label) { return art::containerDef(label); }

// A seasoning container: rests on frame 1; taken as a whole.
class SeasoningTool : public rt::Clip {
public:
    explicit SeasoningTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
        // A press on the label or the contents then names the container, which is what the drag
        // moves. Frame 2, the held look, is reached through the press in containerDrag().
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
    }
    const char* className() const override { return "SeasoningTool"; }
};

// A clip that rests until it is set playing, and then plays on for good.
rt::NodePtr resting(std::shared_ptr<const rt::ClipDef> def) {
    auto c = rt::make<kit::StillClip>(std::move(def));
    // These clips lie over the bowl, so they must not catch the pointer while the player stirs.
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// A frame range given to place() says how long a clip lives, and the actions in the constructor
// count on it: a container has to stay from its inFrame to its outFrame to be dragged, hidden and
// shown again as one clip.
std::shared_ptr<const rt::ClipDef> pageDef() {
    using P = SharedLookRiceMixingPage;
    constexpr int frames = P::kFrames;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kMixRice, 1, 16);
    parts::stepCaption(*def, 2, texts::kTapPaddle, 17, P::kStirFrame - 1);
    parts::stepCaption(*def, 3, texts::kStirBowl, P::kStirFrame, frames);
    def->place("wan", [] {
        return rt::make<MixingBowl>(looksDef([](int k) {
            uint32_t rgb = lookRgb(k);
            return parts::deco([rgb](rt::Graphics& g) { art::bowlFromAbove(g, kBowlR, rgb); });
        }));
    }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // The bowl's contents: frame 1 empty, one more ingredient per pour (2 ... 5), frame 6 the
    // stirring look with the rice `rice` and the mixed layer `rice_gai`. They stand at the
    // bowl's middle, so that the stirring turns them about it.
    def->place("rice", [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(6);
        // The order must be that of containers 2, 3 and 4, since each pour moves `rice` one frame
        // on.
        static const std::vector<art::Seasoning> poured = {art::Seasoning::Vinegar, art::Seasoning::Sugar,
                                                           art::Seasoning::Salt};
        for (int f = 2; f <= 5; ++f) {
            // Frame f shows the first f - 2 seasonings: frame 2 is plain rice, frame 4 has vinegar
            // and sugar, frame 5 has all three.
            const std::vector<art::Seasoning> upTo(poured.begin(), poured.begin() + (f - 2));
            d->place("instanceLayer" + std::to_string(f), [upTo] {
                return parts::deco([upTo](rt::Graphics& g) { art::seasonedRice(g, kRiceR, upTo); });
            }, f, f);
        }
        // This inner `rice` is a child of the page's clip of the same name and exists on frame 6
        // alone, as does `rice_gai`; stirStart() must go to that frame before it looks for them.
        d->place("rice", [] { return art::stirredRice(kRiceR); }, 6, 6);
        d->place("rice_gai", [] { return art::stirredSheen(kRiceR); }, 6, 6);
        return rt::make<kit::StillClip>(d);
    }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // Six small animations in the bowl, resting until stirring sets them playing.
    static const double ax[6] = {-200, -100, 0, 100, 200, 0};
    static const double ay[6] = {-350, -390, -400, -390, -350, -300};
    static const uint32_t argb[6] = {0xFFD54A, 0xFFFFFF, 0xF4A7B9, 0xB3E5FC, 0xFFE082, 0xC5E1A5};
    for (int i = 0; i < 6; ++i) {
        uint32_t rgb = argb[i];
        def->place("a" + std::to_string(i + 1), [rgb] { return resting(parts::burstDef(18, 40, rgb)); }, 1, frames,
                   {1, ax[i], ay[i], 1, 1, 0, 1});
    }
    // The containers.
    def->place("tool1", [] {
        auto d = toolDef(texts::kRice);
        // containerOut() looks for this `wan` inside the tool and for `mc` inside it. It is a
        // different clip from the page's own `wan`, the bowl that the drags aim at.
        art::placeContents(*d, "wan", [] { return rt::make<RiceBowlGroup>(); }, 0, 10);
        return rt::make<RiceTool>(d);
    }, P::inFrame(1), P::outFrame(1), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool2", [] {
        auto d = toolDef(texts::kVinegar);
        art::placeContents(*d, "aa", [] { return rt::make<OilBottleGroup>(looksDef([](int k) {
            return parts::deco([k](rt::Graphics& g) { vinegarBottle(g, k); });
        })); }, 0, -10);
        return rt::make<OilTool>(d);
    }, P::inFrame(2), P::outFrame(2), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool3", [] {
        auto d = toolDef(texts::kSugar);
        art::placeContents(*d, "instanceSugar", [] {
            return parts::deco([](rt::Graphics& g) { art::sugarJar(g, kSugarTrim); });
        }, 0, 20);
        // Lives on both frames, so the spoon stays in the jar while it is held.
        d->place("spoon", [] { return rt::make<SpoonClip>(); }, 1, 2, {1, 40, -40, 1, 1, 30, 1});
        return rt::make<SeasoningTool>(d);
    }, P::inFrame(3), P::outFrame(3), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool4", [] {
        auto d = toolDef(texts::kSalt);
        art::placeContents(*d, "box", [] { return rt::make<SaltBoxGroup>(); }, 0, -10);
        return rt::make<SeasoningTool>(d);
    }, P::inFrame(4), P::outFrame(4), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    // The pours, one on each waiting frame.
    def->place("ricePour", [] { return rt::make<RicePourGroup>(looksDef([](int) {
        // Every look gets the same clip here; the bowl's colour comes from the look group inside
        // pourOf().
        return rt::make<RicePourClip>(pourOf(31, art::PourFall::Lump, art::kRiceColour, [](rt::Graphics& g, int k) {
            riceBowl(g, k);
            art::riceHeap(g, 170, 80, 0, -52, 4);
        }));
    })); }, P::pourFrame(1), P::pourFrame(1), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("oilPour", [] { return rt::make<OilPourGroup>(looksDef([](int k) -> rt::NodePtr {
        // Odd looks take clip A and even looks clip B, which differ in the colour of the stream.
        if (k % 2) return rt::make<OilPourClipA>();
        return rt::make<OilPourClipB>();
    })); }, P::pourFrame(2), P::pourFrame(2), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("sugarPour", [] {
        // The sugar jar has no looks, so a plain container holds the pour instead of a look group.
        auto holder = rt::make<rt::Container>();
        holder->mouseEnabled = false;
        holder->mouseChildren = false;
        holder->addChild(rt::make<SugarPourClip>());
        return holder;
    }, P::pourFrame(3), P::pourFrame(3), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("saltPour", [] { return rt::make<SaltPourGroup>(); }, P::pourFrame(4), P::pourFrame(4),
               {1, kBowlX, kPourY, 1, 1, 0, 1});
    // The paddle, tapped to start stirring.
    auto paddle = [] { return parts::deco([](rt::Graphics& g) { art::ricePaddle(g); }); };
    // Stays through frame 20 because stirStart() hides the paddle and the action of frame 20 shows
    // the same clip again to slide it out.
    def->place("tool5", [paddle] {
        auto d = std::make_shared<rt::ClipDef>();
        d->place("instancePaddle", paddle, 1, 1);
        d->place("instanceLabel", [] { return art::nameTag(texts::tr(texts::kPaddle), 190); }, 1, 1);
        auto c = rt::make<kit::StillClip>(d);
        c->mouseChildren = false;
        return c;
    }, 17, 20, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("jdt_mc", [] { return stirBar(); }, P::kStirFrame, frames, {1, 0, -700, 1, 1, 0, 1});
    // The stirring animation: frame 1 is its idle pose, the others a swirl going round.
    def->place("jiaoban", [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(12);
        d->place("instanceSwirl", [] {
            return parts::deco([](rt::Graphics& g) {
                g.lineStyle(10, 0xD8CCB0, 0.9);
                g.moveTo(-150, 0);
                g.lineTo(-100, -60);
                g.lineTo(0, -80);
                g.lineTo(100, -60);
                g.lineTo(150, 0);
                // The swirl starts on frame 2, so frame 1 is empty and sending the clip there
                // makes the swirl vanish.
                g.noLine();
            });
        }, 2, 12, {2, 0, 0, 1, 1, 0, 1});
        d->key({12, 0, 0, 1, 1, 330, 1});
        return resting(d);
    }, P::kStirFrame, frames, {1, kBowlX, kBowlY - 30, 1, 1, 0, 1});
    def->place("zhuan", [] { return stirArrow(); }, P::kStirFrame, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    def->place("dao5", [paddle] {
        auto d = std::make_shared<rt::ClipDef>();
        d->place("instancePaddle", paddle, 1, 1);
        // The same drawing as the paddle that was tapped, without its name tag; it follows the
        // pointer in tfMoveHandler().
        auto c = rt::make<rt::Clip>(d);
        makeCursor(*c);
        return c;
    }, P::kStirFrame, frames, {1, 200, -200, 1, 1, 0, 1});
    // Starts hidden; containerDrag() hands it to each drag as its hint.
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 300, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// ---------------------------------------------------------------- clips

RiceBowlGroup::RiceBowlGroup() : VariantGroup([] {
      auto d = looksDef([](int k) { return parts::deco([k](rt::Graphics& g) { riceBowl(g, k); }); });
      // The rice heaped in the bowl, over every look.
      d->place("mc", [] {
          // Kept apart from the looks and placed on all six frames, so that containerOut() can
          // hide the rice whichever look is showing.
          return parts::deco([](rt::Graphics& g) { art::riceHeap(g, 170, 80, 0, -52, 4); });
      }, 1, kLooks);
      return std::shared_ptr<const rt::ClipDef>(d);
  }()) {}

SaltBoxGroup::SaltBoxGroup() : VariantGroup(looksDef([](int k) {
      return parts::deco([k](rt::Graphics& g) { saltBox(g, k); });
  })) {}

SaltPourGroup::SaltPourGroup() : VariantGroup(looksDef([](int k) -> rt::NodePtr {
      // Spreads six looks over three clips: looks 1 and 4 shake the first, 2 and 5 the second, 3
      // and 6 the third.
      switch (k % 3) {
          case 1: return rt::make<BoxPourClip>();
          case 2: return rt::make<SeasoningPourClipA>();
          default: return rt::make<SeasoningPourClipB>();
      }
  })) {}

namespace {
// Pours only play, so they and their children take no pointer input.
template <class T> void quiet(T& clip) {
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
}
}  // namespace

// The salt pours shake the box over the bowl; the sugar tips out of its jar; the vinegar
// runs from its bottle.
BoxPourClip::BoxPourClip() : PourClip(pourOf(kFrames, art::PourFall::Grains, 0xFFFFFF, saltBox)) { quiet(*this); }
SeasoningPourClipA::SeasoningPourClipA() : PourClip(pourOf(kFrames, art::PourFall::Grains, 0xFFFFFF, saltBox)) {
    quiet(*this);
}
SeasoningPourClipB::SeasoningPourClipB() : PourClip(pourOf(kFrames, art::PourFall::Grains, 0xF4F6F8, saltBox)) {
    quiet(*this);
}
SugarPourClip::SugarPourClip()
    : PourClip(pourOf(kFrames, art::PourFall::Grains, 0xFFFFFF, [](rt::Graphics& g, int) { art::sugarJar(g, kSugarTrim); })) {
    quiet(*this);
}
OilPourClipA::OilPourClipA() : PourClip(pourOf(kFrames, art::PourFall::Stream, kVinegar, vinegarBottle)) { quiet(*this); }
OilPourClipB::OilPourClipB() : PourClip(pourOf(kFrames, art::PourFall::Stream, 0xDDB865, vinegarBottle)) { quiet(*this); }

OilTool::OilTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    // Stops on the resting look; the press in containerDrag() moves it to frame 2, the held one.
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
    });
}

SpoonClip::SpoonClip() : rt::Clip([] {
      auto d = std::make_shared<rt::ClipDef>();
      d->place("instanceSpoon", [] {
          return parts::deco(art::spoon);      }, 1, 1);
      return std::shared_ptr<const rt::ClipDef>(d);
  }()) {
    addFrameScript(1, [this] { mouseChildren = false; });
}

// ---------------------------------------------------------------- the page

SharedLookRiceMixingPage::SharedLookRiceMixingPage() : MakePage(pageDef()) {
    // The slide-out moves x alone: the containers leave opaque.
    setSlideVariant({false, false});
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(dragFrame(1), [this] { containerDrag(1); });
    addFrameScript(pourFrame(1), [this] { containerPour(1); });
    addFrameScript(outFrame(1), [this] { containerOut(1); });
    // Container 1 gets its actions above and has no containerIn(), because tool1Out() brings it in
    // when the bowl has finished rising.
    for (int k = 2; k <= 4; ++k) {
        addFrameScript(inFrame(k), [this, k] { containerIn(k); });
        addFrameScript(dragFrame(k), [this, k] { containerDrag(k); });
        addFrameScript(pourFrame(k), [this, k] { containerPour(k); });
        addFrameScript(outFrame(k), [this, k] { containerOut(k); });
    }
    addFrameScript(17, [this] {
        if (rt::Node* p = at("tool5")) wpMoveFun1(*p, kToolInX[5]);
    });
    addFrameScript(18, [this] {
        if (rt::Node* p = at("tool5")) {
            // The press listener stays armed until stirStart() takes it off.
            armStepOnPress(*p);
            showTapCue(*p, &texts::kTapPaddle);
        }
    });
    addFrameScript(kStirFrame, [this] { stirStart(); });
    addFrameScript(20, [this] {
        if (rt::Node* p = at("tool5")) {
            // stirStart() hid the paddle for the time of the stirring; without this it would slide
            // out unseen.
            p->visible = true;
            wpMoveFun2(*p, kToolOutX);
        }
    });
    addFrameScript(21, [this] {
        if (auto* s = as<rt::Clip>("shan")) {
            // Added before the sparkle plays, so that its end is heard.
            s->addEventListener(kShanOver, this, &SharedLookRiceMixingPage::shanOver);
            s->gotoAndPlay(2);
        }
    });
}

void SharedLookRiceMixingPage::frame1() {
    stop();
    // Drawn before any clip of the page takes its look (frame actions run parent first).
    heziRandom = drawLook();
    rt::Node* bowl = at("wan");
    if (!bowl) return;
    double placed = bowl->y;
    // The bowl jumps away by kBowlRise and the tween brings it back to the y it was placed at, so
    // the layout in pageDef() stays the one source for it.
    bowl->y = placed + kBowlRise;
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = placed;
    s.ease = rt::Ease::QuadOut;
    s.owner = this;
    // The first container waits for the bowl, since the bowl is what it will be dragged to.
    s.onComplete = [this] { tool1Out(); };
    rt::tweens().to(*bowl, std::move(s));
}

void SharedLookRiceMixingPage::tool1Out() {
    if (rt::Node* tool = at("tool1")) wpMoveFun1(*tool, kToolInX[1]);
}

void SharedLookRiceMixingPage::containerIn(int k) {
    if (rt::Node* tool = at("tool" + std::to_string(k))) wpMoveFun1(*tool, kToolInX[k]);
}

void SharedLookRiceMixingPage::setHome(int k, double x, double y) {
    // Entry 0 is a filler so that k indexes directly; k must be 1 ... 4, as nothing checks it and
    // entry 0 is null.
    double* xs[5] = {nullptr, &tool1_x, &tool2_x, &tool3_x, &tool4_x};
    double* ys[5] = {nullptr, &tool1_y, &tool2_y, &tool3_y, &tool4_y};
    *xs[k] = x;
    *ys[k] = y;
}

void SharedLookRiceMixingPage::containerDrag(int k) {
    auto* tool = as<rt::Clip>("tool" + std::to_string(k));
    rt::Node* bowl = at("wan");
    if (!tool || !bowl) {
        rt::debug("RiceMixingPage: container " + std::to_string(k) + " or the bowl is missing");
        return;
    }
    // The callbacks are kept by the drag and may run later, so they hold weak pointers and do
    // nothing for a container that is gone.
    std::weak_ptr<rt::Node> wt = tool->ptr(), wb = bowl->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = bowl;
    opts.hintHide = HintHide::OnRelease;
    opts.onPress = [wt] {
        if (auto t = std::dynamic_pointer_cast<rt::Clip>(wt.lock())) t->gotoAndStop(2);
    };
    // The drop callback needs the home position, but armToolDrag() returns it only after taking
    // the callback. The shared box solves this: the callback holds it now, and it is filled when
    // the call returns.
    auto home = std::make_shared<Home>();
    *home = armToolDrag(*tool, parts::overlapping(*tool, *bowl), [this, wt, home] {
        // Put back home before okFun(), so that the container later slides out from its place in
        // the row and not from over the bowl.
        if (auto t = wt.lock()) {
            t->x = home->x;
            t->y = home->y;
        }
        okFun();
    }, opts, 1);
    setHome(k, home->x, home->y);
}

void SharedLookRiceMixingPage::containerPour(int k) {
    // The pour draws its own container over the bowl, so the dragged one hides meanwhile;
    // containerOut() shows it again.
    if (rt::Node* tool = at("tool" + std::to_string(k))) tool->visible = false;
    // One step per pour: container 1 brings the contents from frame 1 to 2, container 4 from 4 to
    // 5. A pour action run twice would put them one ingredient ahead.
    if (auto* rice = as<rt::Clip>("rice")) rice->nextFrame();
}

void SharedLookRiceMixingPage::containerOut(int k) {
    auto* tool = as<rt::Container>("tool" + std::to_string(k));
    if (!tool) return;
    tool->visible = true;
    if (k == 1) {
        // The rice container leaves empty.
        if (auto* group = dynamic_cast<rt::Container*>(tool->getChildByName("wan")))
            if (rt::Node* mc = group->getChildByName("mc")) mc->visible = false;
    }
    wpMoveFun2(*tool, kToolOutX);
}

void SharedLookRiceMixingPage::stirStart() {
    if (rt::Node* paddle = at("tool5")) {
        disarmStepOnPress(*paddle);
        paddle->visible = false;
    }
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    if (auto* rice = as<rt::Clip>("rice")) {
        // Goes to the stirring look by number, so it does not depend on how many steps the pours
        // made.
        rice->gotoAndStop(6);
        makeWholePressTarget(*rice);
        if (rt::Node* gai = rice->getChildByName("rice_gai")) gai->alpha = 0;
    }
    // jiao counts ticks since the last move, num the moves within the current step, and jshiNum
    // the steps done. All three start at 0 with the stirring.
    jiao = 0;
    num = 0;
    jshiNum = 0;
    stirring_ = true;
    addEventListener(rt::ev::MouseMove, this, &SharedLookRiceMixingPage::tfMoveHandler);
    tick_ = rt::clock().addTick(this, [this] { enterHandler(); });
}

void SharedLookRiceMixingPage::tfMoveHandler(rt::Event& e) {
    if (!stirring_) return;
    auto* stir = as<rt::Clip>("jiaoban");
    // Started only from the idle pose, so a swirl that is already turning is left to run.
    if (stir && stir->currentFrame() == 1) stir->play();
    // Each move restarts the idle count that enterHandler() carries on.
    jiao = 1;
    ++num;
    if (auto* rice = as<rt::Clip>("rice")) {
        turnStirredRice(*rice);
    }
    if (rt::Node* cursor = at("dao5")) {
        // The event gives stage coordinates; the paddle lies in the page's own.
        rt::Point p = globalToLocal({e.stageX, e.stageY});
        cursor->x = p.x;
        cursor->y = p.y;
    }
    if (rt::Node* arrow = at("zhuan")) {
        arrow->rotation += 1;
        holdStirCue(*arrow);
    }
    // Moves are counted, not their length. One step takes kMovesPerStep of them, so the whole
    // stirring takes kMovesPerStep * kSteps.
    if (num < static_cast<unsigned>(kMovesPerStep)) return;
    ++jshiNum;
    num = 0;
    // A draw of 0.4 gives floor(2.4) + 1 = 3, so a3 plays. The same one may be drawn again.
    int pick = std::clamp(static_cast<int>(std::floor(rt::runtime().random().next() * 6)) + 1, 1, 6);
    if (auto* a = as<rt::Clip>("a" + std::to_string(pick))) a->play();
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(clampFrame(*bar, jshiNum));
    // Tested after the bar is set, so the bar shows the last step before the stirring ends.
    if (jshiNum >= static_cast<unsigned>(kSteps)) stirEnd();
}

void SharedLookRiceMixingPage::enterHandler() {
    if (!stirring_) return;
    ++jiao;
    // Equality makes this act once per pause: the count runs on past kIdleTicks and has no effect
    // until a move sets it back to 1.
    if (jiao == kIdleTicks) {
        if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
    }
}

void SharedLookRiceMixingPage::stirEnd() {
    // The flag falls first, so a move or tick that still arrives is ignored; listener and tick are
    // both gone before okFun() is called.
    stirring_ = false;
    removeEventListener(rt::ev::MouseMove, this, &SharedLookRiceMixingPage::tfMoveHandler);
    rt::clock().cancel(tick_);
    if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
    if (rt::Node* arrow = at("zhuan")) arrow->visible = false;
    okFun();
}

void SharedLookRiceMixingPage::shanOver(rt::Event&) {
    // Removed before the root steps on, so one sparkle gives one step.
    if (auto* s = as<rt::Clip>("shan")) s->removeEventListener(kShanOver, this, &SharedLookRiceMixingPage::shanOver);
    stepRoot();
}

rt::NodePtr makeSharedLookRiceMixingPage() { return rt::make<SharedLookRiceMixingPage>(); }

}  // namespace levels
