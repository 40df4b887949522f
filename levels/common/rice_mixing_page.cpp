#include "levels/common/rice_mixing_page.h"

#include "kit/gesture_cue.h"

#include <algorithm>
#include <cmath>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/rice_mixing_art.h"
#include "levels/common/tool_art.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kBowlX = 0, kBowlY = -300;

// The bowl's contents stand at its middle, where they turn while stirred.
constexpr double kBowlR = 240, kRiceR = 168;
// The trim colour of each container, varied by its look (frames 1, 2, 3 of its group).
constexpr uint32_t kVinegarTrim = 0x7A3B2A, kSugarTrim = 0x4F7FB0, kSaltTrim = 0x2F6FA8, kSakuraLid = 0xC2577E;
constexpr uint32_t kVinegar = 0xE8C77A, kSakura = 0xF4A7B9;

double random01() { return rt::runtime().random().next(); }

unsigned draw(unsigned n) { return static_cast<unsigned>(std::floor(random01() * n)) % n; }

uint32_t shade(uint32_t rgb, int variant) {
    // Variant 0 as given, 1 a little darker, 2 a little lighter.
    auto ch = [&](int s) { return static_cast<int>((rgb >> s) & 0xFF); };
    int r = ch(16), g = ch(8), b = ch(0);
    auto adj = [&](int v) {
        if (variant == 1) return std::max(0, v - 40);
        if (variant == 2) return std::min(255, v + 40);
        return v;
    };
    return static_cast<uint32_t>((adj(r) << 16) | (adj(g) << 8) | adj(b));
}

struct Ingredient {
    kit::Words label;
    uint32_t rgb;  // what it pours
    art::PourFall fall;
};
Ingredient ingredientOf(int tool) {
    switch (tool) {
        case 1: return {texts::kRice, art::kRiceColour, art::PourFall::Lump};
        case 2: return {texts::kVinegar, kVinegar, art::PourFall::Stream};
        case 3: return {texts::kSugar, 0xFFFFFF, art::PourFall::Grains};
        case 4: return {texts::kSalt, 0xFFFFFF, art::PourFall::Grains};
        case 6: return {texts::kSakura, kSakura, art::PourFall::Powder};
        default: return {{"", ""}, 0xCCCCCC, art::PourFall::Grains};
    }
}

art::Seasoning seasoningOf(int tool) {
    switch (tool) {
        case 3: return art::Seasoning::Sugar;
        case 4: return art::Seasoning::Salt;
        case 6: return art::Seasoning::Sakura;
        default: return art::Seasoning::Vinegar;
    }
}

// Container `tool` (not the rice) in look `variant`, upright around its origin.
void drawContainer(rt::Graphics& g, int tool, int variant) {
    switch (tool) {
        case 2: art::liquidBottle(g, kVinegar, shade(kVinegarTrim, variant)); break;
        case 3: art::sugarJar(g, shade(kSugarTrim, variant)); break;
        case 4: art::saltBox(g, shade(kSaltTrim, variant)); break;
        case 6: art::powderJar(g, kSakura, shade(kSakuraLid, variant)); break;
        default: break;
    }
}

// The rice container in look `variant`: a bowl with the rice heaped in it.
void drawRiceBowl(rt::Graphics& g, int variant) {
    constexpr uint32_t glazes[3] = {0x3F6E9E, 0x9E3F4C, 0x4C8E6A};
    art::sideBowl(g, 200, 130, glazes[std::clamp(variant, 0, 2)]);
}

// ---- art of the containers and pours

std::shared_ptr<const rt::ClipDef> lookDef(const std::function<rt::NodePtr(int variant)>& make) {
    auto def = std::make_shared<rt::ClipDef>();
    // Look v (0 ... 2) on frame v + 1.
    def->frames(3);
    for (int v = 0; v < 3; ++v) def->place("instanceLook" + std::to_string(v + 1), [make, v] { return make(v); }, v + 1, v + 1);
    return def;
}

std::shared_ptr<const rt::ClipDef> toolDef(int tool) {
    Ingredient ing = ingredientOf(tool);
    auto def = art::containerDef(ing.label);
    if (tool == 1) {
        // The bowl, then the rice `mc` heaped over its rim.
        art::placeContents(*def, "instanceBowl", [] {
            return rt::make<VariantGroup>(lookDef([](int v) {
                return parts::deco([v](rt::Graphics& g) { drawRiceBowl(g, v); });
            }));
        }, 0, 10);
        art::placeContents(*def, "mc", [] {
            return parts::deco([](rt::Graphics& g) { art::riceHeap(g, 170, 80, 0, 0, 4); });
        }, 0, -42);
    } else {
        art::placeContents(*def, "aa", [tool] {
            return rt::make<OilBottleGroup>(lookDef([tool](int v) {
                return parts::deco([tool, v](rt::Graphics& g) { drawContainer(g, tool, v); });
            }));
        }, 0, -10);
    }
    return def;
}

class ContainerTool : public rt::Clip {
public:
    explicit ContainerTool(int tool) : rt::Clip(toolDef(tool)) {
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
    }
    const char* className() const override { return "ContainerTool"; }
};

// The paddle; on the rack (`named`) with its name below it, the stirring cursor without.
std::shared_ptr<const rt::ClipDef> paddleDef(bool named) {
    auto def = std::make_shared<rt::ClipDef>();
    def->place("instancePaddle", [] { return parts::deco([](rt::Graphics& g) { art::ricePaddle(g); }); }, 1, 1);
    if (named) def->place("instanceLabel", [] { return art::nameTag(texts::tr(texts::kPaddle), 190); }, 1, 1);
    return def;
}

// The pour of container `tool` in look `variant`: it tips over the bowl and empties.
class ContainerPour : public PourClip {
public:
    ContainerPour(int frames, int tool, int variant)
        : PourClip(art::pourDef(frames, ingredientOf(tool).fall, ingredientOf(tool).rgb, [tool, variant] {
              return parts::deco([tool, variant](rt::Graphics& g) { drawContainer(g, tool, variant); });
          })) {
        mouseEnabled = false;
        mouseChildren = false;
    }
    const char* className() const override { return "ContainerPour"; }
};

}  // namespace

const RiceLookSource* riceLookSourceAbove(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* source = dynamic_cast<const RiceLookSource*>(p)) return source;
    return nullptr;
}

RiceMixingForm riceMixingFourContainers() { return {{1, 2, 3, 4}, {}}; }
RiceMixingForm riceMixingFiveContainers() { return {{1, 2, 3, 6, 4}, {3}}; }

// ---------------------------------------------------------------- clip classes

MixingBowl::MixingBowl() : MixingBowl([] {
      auto def = std::make_shared<rt::ClipDef>();
      def->frames(2);
      for (int f = 1; f <= 2; ++f) {
          uint32_t rgb = f == 1 ? 0x3F6E9E : 0x9E3F4C;
          def->place("instanceBowl" + std::to_string(f), [rgb] {
              return parts::deco([rgb](rt::Graphics& g) { art::bowlFromAbove(g, kBowlR, rgb); });
          }, f, f);
      }
      return std::shared_ptr<const rt::ClipDef>(def);
  }()) {}

MixingBowl::MixingBowl(std::shared_ptr<const rt::ClipDef> looks) : rt::Clip(std::move(looks)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        if (const RiceLookSource* source = riceLookSourceAbove(*this); source && source->bowlSharesLook()) {
            gotoAndStop(clampFrame(*this, source->variantFrame()));
            return;
        }
        wanRandom = draw(3);
        if (wanRandom == 0) gotoAndStop(2);
    });
}

VariantGroup::VariantGroup(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        const RiceLookSource* source = riceLookSourceAbove(*this);
        gotoAndStop(clampFrame(*this, source ? source->variantFrame() : 1));
    });
}

RicePourGroup::RicePourGroup() : VariantGroup(lookDef([](int v) {
      // The rice bowl of the container, with the rice still in it.
      return parts::deco([v](rt::Graphics& g) {
          drawRiceBowl(g, v);
          art::riceHeap(g, 170, 80, 0, -52, 4);
      });
  })) {}

RiceTool::RiceTool() : RiceTool(toolDef(1)) {}

RiceTool::RiceTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

RicePourClip::RicePourClip(std::shared_ptr<const rt::ClipDef> def) : PourClip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
}

// The rice container tips over the bowl and the rice drops out of it.
RicePourClip::RicePourClip()
    : RicePourClip(art::pourDef(31, art::PourFall::Lump, art::kRiceColour, [] { return rt::make<RicePourGroup>(); })) {}

SakuraPowderPourClip::SakuraPowderPourClip()
    : PourClip(art::pourDef(36, art::PourFall::Powder, kSakura, [] {
          return rt::make<VariantGroup>(lookDef([](int v) {
              return parts::deco([v](rt::Graphics& g) { drawContainer(g, 6, v); });
          }));
      })) {
    mouseEnabled = false;
    mouseChildren = false;
}

// ---------------------------------------------------------------- the page

namespace {

std::shared_ptr<const rt::ClipDef> pageDef(const RiceMixingForm& form) {
    auto def = std::make_shared<rt::ClipDef>();
    const int n = static_cast<int>(form.tools.size());
    const int frames = 4 * n + 5;
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kMixRice, 1, 4 * n);
    parts::stepCaption(*def, 2, texts::kTapPaddle, 4 * n + 1, 4 * n + 2);
    parts::stepCaption(*def, 3, texts::kStirBowl, 4 * n + 3, frames);
    def->place("wan", [] { return rt::make<MixingBowl>(); }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // The bowl contents: frame 1 empty, one more ingredient per pour, then the stirring frame.
    // They stand at the bowl's middle, so that the stirring turns them about it.
    const int contents = n + 2;
    std::vector<art::Seasoning> added;
    for (int t = 1; t < n; ++t) added.push_back(seasoningOf(form.tools[static_cast<size_t>(t)]));
    def->place("rice", [contents, added] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(contents);
        for (int f = 2; f < contents; ++f) {
            const std::vector<art::Seasoning> upTo(added.begin(), added.begin() + (f - 2));
            d->place("instanceLayer" + std::to_string(f), [upTo] {
                return parts::deco([upTo](rt::Graphics& g) { art::seasonedRice(g, kRiceR, upTo); });
            }, f, f);
        }
        d->place("rice", [] { return art::stirredRice(kRiceR); }, contents, contents);
        d->place("rice_gai", [] { return art::stirredSheen(kRiceR); }, contents, contents);
        auto c = rt::make<kit::StillClip>(d);
        c->mouseEnabled = false;
        return c;
    }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // Effect clips around the bowl.
    static const double ax[6] = {-300, -150, 0, 150, 300, 0};
    static const double ay[6] = {-420, -480, -500, -480, -420, -200};
    for (int i = 0; i < 6; ++i) {
        def->place("a" + std::to_string(i + 1), [] {
            return rt::make<parts::EffectClip>(parts::burstDef(15, 60, 0xFFD54A));
        }, 1, frames, {1, ax[i], ay[i], 1, 1, 0, 1});
    }
    // The containers, each over its four frames.
    for (int t = 0; t < n; ++t) {
        int tool = form.tools[static_cast<size_t>(t)];
        int from = 4 * t + 1;
        def->place("tool" + std::to_string(tool), [tool]() -> rt::NodePtr {
            if (tool == 1) return rt::make<RiceTool>();
            return rt::make<ContainerTool>(tool);
        }, from, from + 3, {1, kToolStartX, kToolY, 1, 1, 0, 1});
        // The pour on its waiting frame.
        int wait = from + 2;
        std::function<rt::NodePtr()> pour;
        if (tool == 1) pour = [] { return rt::make<RicePourClip>(); };
        else if (tool == 6) pour = [] { return rt::make<SakuraPowderPourClip>(); };
        else pour = [tool] {
            return rt::make<OilPourGroup>(lookDef([tool](int v) { return rt::make<ContainerPour>(30, tool, v); }));
        };
        def->place(tool == 1 ? "ricePour" : (tool == 6 ? "sakuraPour" : "pour" + std::to_string(tool)), pour, wait, wait,
                   {1, kBowlX, kBowlY - 150, 1, 1, 0, 1});
    }
    // The paddle, the stirring cursor, the hint and the bar.
    const int paddleIn = 4 * n + 1, stir = 4 * n + 3;
    def->place("tool5", [] {
        auto c = rt::make<kit::StillClip>(paddleDef(true));
        c->mouseChildren = false;
        return c;
    }, paddleIn, paddleIn + 3, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("jdt_mc", [] { return stirBar(); }, stir, frames, {1, 0, -700, 1, 1, 0, 1});
    def->place("zhuan", [] { return stirArrow(); }, stir, stir, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    def->place("dao5", [] {
        auto c = rt::make<rt::Clip>(paddleDef(false));
        makeCursor(*c);
        return c;
    }, stir, stir, {1, 200, -200, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, RiceMixingPage::kToolInX, 300, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    return def;
}

}  // namespace

RiceMixingPage::RiceMixingPage(RiceMixingForm form) : MakePage(pageDef(form)), form_(std::move(form)) {
    setSlideVariant({false, false});
    const int n = containers();
    for (int t = 0; t < n; ++t) {
        int from = 4 * t + 1;
        addFrameScript(from, [this, t] { containerIn(t); });
        addFrameScript(from + 1, [this, t] { containerDrag(t); });
        addFrameScript(from + 2, [this, t] { containerPour(t); });
        addFrameScript(from + 3, [this, t] { containerOut(t); });
    }
    const int paddleIn = 4 * n + 1;
    addFrameScript(paddleIn, [this] {
        if (rt::Node* p = at("tool5")) wpMoveFun1(*p, kToolInX);
    });
    addFrameScript(paddleIn + 1, [this] { paddleTap(); });
    addFrameScript(paddleIn + 2, [this] { stirStart(); });
    addFrameScript(paddleIn + 3, [this] {
        if (rt::Node* p = at("tool5")) {
            p->visible = true;
            wpMoveFun2(*p, kToolOutX);
        }
    });
    addFrameScript(paddleIn + 4, [this] {
        if (auto* s = as<rt::Clip>("shan")) {
            s->addEventListener(kShanOver, this, &RiceMixingPage::shanOverHandler);
            s->gotoAndPlay(2);
        }
    });
}

void RiceMixingPage::containerIn(int turn) {
    if (turn == 0) stop();
    bool keep = std::count(form_.keepLook.begin(), form_.keepLook.end(), turn) > 0;
    if (!keep) heziRandom = draw(turn < 2 ? 3u : 2u);
    if (turn == 0) {
        // The bowl rises into place; then the rice container comes in.
        rt::Node* bowl = at("wan");
        if (!bowl) return;
        double placed = bowl->y;
        bowl->y = placed + kBowlRise;
        rt::TweenSpec s;
        s.seconds = 1;
        s.to.y = placed;
        s.ease = rt::Ease::QuadOut;
        s.owner = this;
        s.onComplete = [this] { tool1Out(); };
        rt::tweens().to(*bowl, std::move(s));
        return;
    }
    if (rt::Node* tool = at(toolName(turn))) wpMoveFun1(*tool, kToolInX);
}

void RiceMixingPage::tool1Out() {
    if (rt::Node* tool = at("tool1")) wpMoveFun1(*tool, kToolInX);
}

void RiceMixingPage::containerDrag(int turn) {
    auto* tool = as<rt::Clip>(toolName(turn));
    rt::Node* bowl = at("wan");
    if (!tool || !bowl) return;
    int number = form_.tools[static_cast<size_t>(turn)];
    std::weak_ptr<rt::Node> wt = tool->ptr(), wb = bowl->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = bowl;
    opts.hintHide = HintHide::OnRelease;
    opts.onPress = [wt] {
        if (auto t = std::dynamic_pointer_cast<rt::Clip>(wt.lock())) t->gotoAndStop(2);
    };
    Home home;
    auto test = parts::overlapping(*tool, *bowl);
    // The home is known only once armToolDrag has recorded it; the hit puts the container back.
    auto homeCell = std::make_shared<Home>();
    home = armToolDrag(*tool, test, [this, wt, homeCell] {
        if (auto t = wt.lock()) {
            t->x = homeCell->x;
            t->y = homeCell->y;
        }
        okFun();
    }, opts, 1);
    *homeCell = home;
    toolX[number] = home.x;
    toolY[number] = home.y;
}

void RiceMixingPage::containerPour(int turn) {
    if (rt::Node* tool = at(toolName(turn))) tool->visible = false;
    if (auto* rice = as<rt::Clip>("rice")) rice->nextFrame();
}

void RiceMixingPage::containerOut(int turn) {
    rt::Node* tool = at(toolName(turn));
    if (!tool) return;
    tool->visible = true;
    if (auto* c = dynamic_cast<rt::Container*>(tool)) {
        if (rt::Node* mc = c->getChildByName("mc")) mc->visible = false;
    }
    wpMoveFun2(*tool, kToolOutX);
}

void RiceMixingPage::paddleTap() {
    rt::Node* paddle = at("tool5");
    if (!paddle) return;
    paddle->addListener(rt::ev::MouseDown, this, "paddleTap", [this](rt::Event& e) {
        if (auto* node = dynamic_cast<rt::Node*>(e.currentTarget)) node->removeListener(rt::ev::MouseDown, this, "paddleTap");
        okFun();
    });
    showTapCue(*paddle, &texts::kTapPaddle);
}

void RiceMixingPage::stirStart() {
    if (rt::Node* paddle = at("tool5")) {
        paddle->visible = false;
        paddle->removeListener(rt::ev::MouseDown, this, "paddleTap");
    }
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    if (auto* rice = as<rt::Clip>("rice")) {
        // Four pours leave the contents on their frame 5: the stirring frame is set; after five
        // the contents simply move on to theirs.
        if (containers() == 4) rice->gotoAndStop(6);
        else rice->nextFrame();
        makeWholePressTarget(*rice);
        if (rt::Node* gai = rice->getChildByName("rice_gai")) gai->alpha = 0;
    }
    num = 0;
    jshiNum = 0;
    addEventListener(rt::ev::MouseMove, this, &RiceMixingPage::tfMoveHandler);
}

void RiceMixingPage::tfMoveHandler(rt::Event&) {
    if (jshiNum >= static_cast<unsigned>(kSteps)) return;
    ++num;
    auto* rice = as<rt::Clip>("rice");
    if (rice) {
        turnStirredRice(*rice);
    }
    if (rt::Node* cursor = at("dao5")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
    if (rt::Node* hint = at("zhuan")) {
        hint->rotation += 1;
        holdStirCue(*hint);
    }
    if (num >= static_cast<unsigned>(kMovesPerStep)) {
        ++jshiNum;
        num = 0;
        int effect = static_cast<int>(std::floor(random01() * 6)) + 1;
        effect = std::clamp(effect, 1, 6);
        if (auto* a = as<rt::Clip>("a" + std::to_string(effect))) a->gotoAndPlay(2);
        if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(clampFrame(*bar, jshiNum));
        if (jshiNum >= static_cast<unsigned>(kSteps)) {
            removeEventListener(rt::ev::MouseMove, this, &RiceMixingPage::tfMoveHandler);
            if (rt::Node* hint = at("zhuan")) hint->visible = false;
            okFun();
        }
    }
}

void RiceMixingPage::shanOverHandler(rt::Event&) {
    if (auto* s = as<rt::Clip>("shan")) s->removeEventListener(kShanOver, this, &RiceMixingPage::shanOverHandler);
    stepRoot();
}

rt::NodePtr stirBar() {
    auto d = parts::framesDef(20, [](rt::Graphics& g, int f) {
        g.lineStyle(4, 0x5A3A1A);
        g.beginFill(0xFFFFFF);
        g.drawRoundRect(-300, -25, 600, 50, 20);
        g.endFill();
        g.noLine();
        g.beginFill(0x6CC04A);
        g.drawRoundRect(-296, -21, 592.0 * f / 20, 42, 18);
        g.endFill();
    });
    auto c = rt::make<kit::StillClip>(d);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

rt::NodePtr stirArrow() { return kit::GestureCue::circle(kStirCueRadiusX, kStirCueRadiusY); }

void holdStirCue(rt::Node& hint) {
    if (auto* c = dynamic_cast<rt::Clip*>(&hint); c && c->isPlaying()) c->gotoAndStop(kit::GestureCue::kArrowFrame);
}

void turnStirredRice(rt::Clip& rice) {
    if (rt::Node* r = rice.getChildByName("rice")) r->rotation += 1;
    if (rt::Node* gai = rice.getChildByName("rice_gai")) {
        gai->rotation += 1;
        gai->alpha = std::min(1.0, gai->alpha + 0.005);
    }
}

rt::NodePtr makeRiceMixingPage(RiceMixingForm form) { return rt::make<RiceMixingPage>(std::move(form)); }

}  // namespace levels
