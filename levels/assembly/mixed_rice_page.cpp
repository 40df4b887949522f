#include "levels/assembly/mixed_rice_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kBowlY = -330;
constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kPourY = kBowlY - 230;
constexpr double kSkinStartX = 1050;
constexpr double kSkinY = -300;
constexpr double kZoneGap = 170;  // the cut's zones stand this far above and below the skin's middle

// The three toppings: seaweed, mushroom, sesame (tool k, cai k, pour clip on frame 4k).
constexpr uint32_t kToppings[3] = {0x2E4A2E, 0x8D6E63, 0xF3E5AB};
const kit::Words kToppingNames[3] = {texts::kNoriFlakes, texts::kMushroom, texts::kSesame};

// A drawing that follows the frame of the clip that holds it.
class ClipFrameArt : public rt::Node {
public:
    ClipFrameArt(parts::FrameDraw draw, rt::Rect bounds) : drawing_(std::move(draw)), bounds_(bounds) {
        mouseEnabled = false;
    }
    const char* className() const override { return "ClipFrameArt"; }
    std::optional<rt::Rect> selfBounds() const override { return bounds_; }
    bool hitSelf(rt::Point) const override { return false; }
    void drawSelf(cairo_t* cr) const override { current().render(cr); }
    std::optional<uint64_t> drawVersion() const override { return current().version(); }

private:
    const rt::Graphics& current() const {
        auto* clip = dynamic_cast<const rt::Clip*>(parent());
        return drawing_.at(clip ? clip->currentFrame() : 1);
    }
    parts::StepDrawing drawing_;
    rt::Rect bounds_;
};

// A clip of `frames` frames that rests on its frame 1 and shows draw(g, frame).
rt::NodePtr steppedClip(int frames, parts::FrameDraw draw, rt::Rect bounds) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("instanceArt", [draw, bounds] { return rt::make<ClipFrameArt>(draw, bounds); }, 1, frames);
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

void sprinkle(rt::Graphics& g, int k, double spread, double turn) {
    g.noLine();
    g.beginFill(kToppings[k]);
    for (int i = 0; i < 9; ++i) {
        double a = turn + i * 0.7 + k * 2.1;
        double r = spread * (0.25 + 0.08 * ((i * 5 + k * 3) % 9));
        double x = std::cos(a) * r * 1.6, y = std::sin(a) * r * 0.6;
        if (k == 0) g.drawRect(x - 14, y - 6, 28, 12);
        else if (k == 1) g.drawEllipse(x - 15, y - 10, 30, 20);
        else g.drawEllipse(x - 6, y - 3, 12, 6);
    }
    g.endFill();
}

rt::NodePtr toppingTool(int k) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::panel(c->graphics, 240, 170, 0xE8D8C0, 0x7A5A3A);
    c->addChild(parts::deco([k](rt::Graphics& g) { sprinkle(g, k, 60, 0.3); }));
    c->addChild(parts::caption(texts::tr(kToppingNames[k]), 125));
    return c;
}

// The bag of a topping, tipped over the bowl, as it stands after its pour.
rt::NodePtr toppingBag(int k) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->rotation = -35;
    art::panel(c->graphics, 160, 200, 0xF0E6D2, 0x7A5A3A);
    c->addChild(parts::deco([k](rt::Graphics& g) {
        g.noLine();
        g.beginFill(kToppings[k]);
        g.drawRoundRect(-50, -30, 100, 60, 12);
        g.endFill();
    }));
    return c;
}

// A pour: the bag tips over and the topping falls into the bowl.
std::shared_ptr<const rt::ClipDef> pourDef(int k, int frames) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("instanceBag", [k] {
        auto bag = toppingBag(k);
        bag->rotation = 0;
        return bag;
    }, 1, frames, {1, 0, 0, 1, 1, 0, 1});
    def->key({frames / 2, 0, 0, 1, 1, -35, 1});
    def->key({frames, 0, 0, 1, 1, -35, 1});
    def->place("instanceFall", [k] {
        return parts::deco([k](rt::Graphics& g) {
            g.noLine();
            g.beginFill(kToppings[k]);
            for (int i = 0; i < 6; ++i) g.drawCircle(-20 + 8 * i, 40 * i, 8);
            g.endFill();
        });
    }, frames / 2, frames, {frames / 2, -30, 80, 1, 0.3, 0, 1});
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
    c->graphics.lineStyle(6, 0x6B4A2A);
    c->graphics.beginFill(0xC0504D);
    c->graphics.drawEllipse(-300, -160, 600, 320);
    c->graphics.endFill();
    c->graphics.noLine();
    c->graphics.beginFill(0xFFFDF5);
    c->graphics.drawEllipse(-255, -120, 510, 230);
    c->graphics.endFill();
    c->addChild(rt::make<parts::PageFrameArt>([](rt::Graphics& g, int frame) {
        // Each topping shows in the bowl once its pour has ended, until the stirring takes over.
        if (frame >= MixedRicePage::kStirFrame) return;
        for (int k = 0; k < 3; ++k)
            if (frame > 4 * (k + 1)) sprinkle(g, k, 110, 0.8 * k);
    }, rt::Rect{-300, -160, 600, 320}));
    return c;
}

rt::NodePtr mixedOverlay() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->graphics.noLine();
    c->graphics.beginFill(0xE9D8A6);
    c->graphics.drawEllipse(-255, -120, 510, 230);
    c->graphics.endFill();
    auto paddle = rt::make<rt::Node>();
    paddle->name = "jiaoban";
    paddle->mouseEnabled = false;
    paddle->graphics.lineStyle(10, 0xB08A50, 0.8);
    paddle->graphics.moveTo(-90, 0);
    paddle->graphics.lineTo(90, 0);
    paddle->graphics.moveTo(0, -60);
    paddle->graphics.lineTo(0, 60);
    paddle->graphics.noLine();
    c->addChild(paddle);
    return c;
}

// The turning-arrow hint of the stirring.
rt::NodePtr turnHint() {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(30);
    def->place("instanceArrow", [] {
        return parts::deco([](rt::Graphics& g) {
            g.lineStyle(12, 0xE2574C, 0.9);
            constexpr double r = 120;
            for (int i = 0; i <= 16; ++i) {
                double a = i * 0.3;
                if (i == 0) g.moveTo(std::cos(a) * r, std::sin(a) * r * 0.5);
                else g.lineTo(std::cos(a) * r, std::sin(a) * r * 0.5);
            }
            g.noLine();
            g.beginFill(0xE2574C, 0.9);
            double a = 16 * 0.3;
            double x = std::cos(a) * r, y = std::sin(a) * r * 0.5;
            g.drawPolygon({{x - 24, y - 20}, {x + 24, y - 20}, {x, y + 22}});
            g.endFill();
        });
    }, 1, 30, {1, 0, 0, 1, 1, 0, 1});
    def->key({30, 0, 0, 1, 1, 30, 1});
    auto c = rt::make<rt::Clip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// The tofu skin, cut through its middle once the page has passed its cut frame.
rt::NodePtr tofuSkin() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->addChild(rt::make<parts::PageFrameArt>([](rt::Graphics& g, int frame) {
        const bool cut = frame > MixedRicePage::kCutFrame;
        const double gap = cut ? 14 : 0;
        g.lineStyle(5, 0xB8860B);
        g.beginFill(0xF4C430);
        g.drawRoundRect(-300 - gap, -120, 300, 240, 24);
        g.drawRoundRect(0 + gap, -120, 300, 240, 24);
        g.endFill();
        g.noLine();
    }, rt::Rect{-320, -125, 640, 250}));
    return c;
}

rt::NodePtr cutZones() {
    return parts::knifeCutZones(0, {-kZoneGap, kZoneGap});
}

std::shared_ptr<const rt::ClipDef> pageDef() {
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
            def->place("instancePour" + std::to_string(k + 1), [k] { return pourClip(k); }, first + 2, first + 2,
                       {1, MixedRicePage::kBowlX, kPourY, 1, 1, 0, 1});
            def->place("cai" + std::to_string(k + 1), [k] { return toppingBag(k); }, first + 3, first + 3,
                       {1, MixedRicePage::kBowlX, kPourY, 1, 1, 0, 1});
        }
        // The stirring.
        def->place("mifan_jiao", [] { return mixedOverlay(); }, stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 0});
        constexpr int steps = MixedRicePage::kStirSteps;
        for (int k = 0; k < 3; ++k) {
            def->place("jiao" + std::to_string(k + 1), [k] {
                return steppedClip(steps, [k](rt::Graphics& g, int f) { sprinkle(g, k, 110, 0.8 * k + f * 0.15); },
                                   rt::Rect{-260, -120, 520, 240});
            }, stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        }
        def->place("shaozi", [] {
            return steppedClip(steps, [](rt::Graphics& g, int f) {
                double a = f * 0.5;
                double x = std::cos(a) * 150, y = std::sin(a) * 60;
                g.lineStyle(4, 0x6B4A2A);
                g.beginFill(0xC89B63);
                g.drawRoundRect(x - 14, y - 200, 28, 170, 10);
                g.drawEllipse(x - 45, y - 40, 90, 60);
                g.endFill();
                g.noLine();
            }, rt::Rect{-200, -270, 400, 360});
        }, stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        def->place("zhuan", [] { return turnHint(); }, stir, stir, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
        // The tofu skin and its cut.
        def->place("doupi", [] { return tofuSkin(); }, stir + 1, N, {1, kSkinStartX, kSkinY, 1, 1, 0, 1});
        def->place("hit_mc1", [] { return cutZones(); }, MixedRicePage::kCutFrame, MixedRicePage::kCutFrame,
                   {1, MixedRicePage::kSkinX, kSkinY, 1, 1, 0, 1});
        def->place("sb", [] { return parts::knife(); }, MixedRicePage::kCutFrame, N, {1, 400, kSkinY - 260, 1, 1, 0, 1});
        def->place("tip_drag", [] { return parts::dragHint(); }, 1, N, {1, 0, 330, 1, 1, 0, 1}).hidden();
        def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, N, {1, MixedRicePage::kBowlX, kBowlY, 1, 1, 0, 1});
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
        if (rt::Node* b = at("mifan")) {
            b->x = kBowlStartX;
            wpMoveFun1(*b, kBowlX);
        }
    });
    for (int k = 1; k <= 3; ++k) {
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

void MixedRicePage::toppingDrop(int k) {
    rt::Node* tool = getChildByName("tool" + std::to_string(k));
    rt::Node* target = at("mifan");
    if (!tool || !target) return;
    std::weak_ptr<rt::Node> wt = tool->ptr(), wb = target->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = target;
    opts.hintHide = HintHide::OnPress;
    Home home = armToolDrag(*tool, parts::overlapping(*tool, *target), [this, wt] {
        if (auto t = wt.lock()) t->visible = false;
        okFun();
    }, opts, 1);
    double* homes[3][2] = {{&tool1InitX, &tool1InitY}, {&tool2InitX, &tool2InitY}, {&tool3InitX, &tool3InitY}};
    *homes[k - 1][0] = home.x;
    *homes[k - 1][1] = home.y;
}

void MixedRicePage::startStirring() {
    num = 0;
    stirSteps_ = 0;
    if (rt::Node* o = at("mifan_jiao")) o->alpha = 0;
    stirring_ = true;
    displayRoot().addEventListener(rt::ev::MouseMove, this, &MixedRicePage::moveHandler);
}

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
    if (overlay && std::floor(overlay->alpha) == 1) endStirring();
}

void MixedRicePage::endStirring() {
    stirring_ = false;
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &MixedRicePage::moveHandler);
    if (rt::Node* s = at("shaozi")) s->visible = false;
    playSparkleThen(2, [this] { okFun(); });
}

void MixedRicePage::closeAfterLastCut() {
    // The sparkle rests on its frame 1 after its first run; it plays on from there.
    playSparkleThen(1, [this] { stepRoot(); });
}

rt::NodePtr makeMixedRicePage() { return rt::make<MixedRicePage>(); }

}  // namespace levels
