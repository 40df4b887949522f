#include "levels/common/shared_look_rice_mixing_page.h"

#include <algorithm>
#include <cmath>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/page_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr int kLooks = 6;
constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kBowlX = 0, kBowlY = -300;
constexpr double kPourY = -460;  // pours fall from here into the bowl

// Look k (1 ... 6) of the bowl and of every group.
constexpr uint32_t kLookRgb[kLooks] = {0x3F6E9E, 0x9E3F4C, 0x4C9E6A, 0xC08A2E, 0x7A4C9E, 0x2E9EA0};
uint32_t lookRgb(int look) { return kLookRgb[static_cast<size_t>(std::clamp(look, 1, kLooks) - 1)]; }

unsigned drawLook() {
    double r = rt::runtime().random().next();
    return std::clamp(static_cast<unsigned>(std::floor(r * kLooks)) + 1, 1u, static_cast<unsigned>(kLooks));
}

// Six frames, look k on frame k.
std::shared_ptr<rt::ClipDef> looksDef(const std::function<rt::NodePtr(int look)>& make) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(kLooks);
    for (int k = 1; k <= kLooks; ++k) def->place("instanceLook" + std::to_string(k), [make, k] { return make(k); }, k, k);
    return def;
}

// A fall from above the bowl into it, over `frames` frames: a stream, a lump or grains.
enum class Fall { Stream, Lump, Grains };
std::shared_ptr<const rt::ClipDef> fallDef(int frames, uint32_t rgb, Fall kind) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("instanceFall", [rgb, kind] {
        return parts::deco([rgb, kind](rt::Graphics& g) {
            g.noLine();
            g.beginFill(rgb, 0.95);
            switch (kind) {
                case Fall::Stream: g.drawRoundRect(-18, -170, 36, 170, 18); break;
                case Fall::Lump: g.drawEllipse(-90, -60, 180, 120); break;
                case Fall::Grains:
                    for (int i = 0; i < 12; ++i) g.drawCircle(-50 + (i % 4) * 33, -150 + (i / 4) * 55, 9);
                    break;
            }
            g.endFill();
            g.lineStyle(3, 0x555555, 0.5);
            if (kind == Fall::Lump) g.drawEllipse(-90, -60, 180, 120);
            g.noLine();
        });
    }, 1, frames, {1, 0, -120, 1, kind == Fall::Lump ? 1 : 0.2, 0, 1});
    def->key({std::max(2, frames * 3 / 4), 0, 60, 1, 1, 0, 1});
    def->key({frames, 0, 90, 1, kind == Fall::Lump ? 1 : 0.3, 0, 0.1});
    return def;
}

// A container's two looks: resting (frame 1) and held (frame 2, outlined red), with its
// contents over both.
std::shared_ptr<rt::ClipDef> toolDef(const kit::Words& label, uint32_t rgb) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(2);
    def->place("instanceRest", [rgb] {
        return parts::deco([rgb](rt::Graphics& g) { art::panel(g, 240, 300, rgb, 0x7A5A3A); });
    }, 1, 1);
    def->place("instanceHeld", [rgb] {
        return parts::deco([rgb](rt::Graphics& g) {
            g.lineStyle(8, 0xE2574C);
            g.beginFill(rgb);
            g.drawRoundRect(-120, -150, 240, 300, 48);
            g.endFill();
            g.noLine();
        });
    }, 2, 2);
    def->place("instanceLabel", [label] { return parts::caption(texts::tr(label), 110); }, 1, 2);
    return def;
}

// A seasoning container: rests on frame 1; taken as a whole.
class SeasoningTool : public rt::Clip {
public:
    explicit SeasoningTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
    }
    const char* className() const override { return "SeasoningTool"; }
};

// A clip that rests until it is set playing, and then plays on for good.
rt::NodePtr resting(std::shared_ptr<const rt::ClipDef> def) {
    auto c = rt::make<kit::StillClip>(std::move(def));
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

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
            return parts::deco([rgb](rt::Graphics& g) {
                g.lineStyle(6, 0x222222);
                g.beginFill(rgb);
                g.drawPolygon({{-310, -60}, {310, -60}, {230, 150}, {-230, 150}});
                g.endFill();
                g.beginFill(0xF5F0E6);
                g.drawEllipse(-310, -150, 620, 180);
                g.endFill();
                g.noLine();
            });
        }));
    }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // The bowl's contents: frame 1 empty, one more ingredient per pour (2 ... 5), frame 6 the
    // stirring look with the rice `rice` and the mixed layer `rice_gai`.
    def->place("rice", [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(6);
        constexpr uint32_t layers[4] = {0xFFFFFF, 0xE7C98F, 0xF7F7F7, 0xDCE8F0};
        for (int f = 2; f <= 5; ++f) {
            d->place("instanceLayer" + std::to_string(f), [f, layers] {
                return parts::deco([f, layers](rt::Graphics& g) {
                    g.noLine();
                    for (int i = 1; i < f; ++i) {
                        g.beginFill(layers[i - 1]);
                        g.drawEllipse(-240 + i * 12, -70 + i * 6, 480 - i * 24, 110 - i * 6);
                        g.endFill();
                    }
                });
            }, f, f);
        }
        d->place("rice", [] {
            return parts::deco([](rt::Graphics& g) {
                g.noLine();
                g.beginFill(0xFFFDF5);
                g.drawEllipse(-250, -70, 500, 130);
                g.endFill();
                g.beginFill(0xD9C7A0);
                g.drawCircle(-120, -10, 14);
                g.drawCircle(60, -30, 12);
                g.drawCircle(150, 10, 10);
                g.endFill();
            });
        }, 6, 6);
        d->place("rice_gai", [] {
            return parts::deco([](rt::Graphics& g) {
                g.noLine();
                g.beginFill(0xF4E1B0, 0.85);
                g.drawEllipse(-240, -65, 480, 120);
                g.endFill();
                g.beginFill(0xC9A86A, 0.9);
                g.drawCircle(-60, 0, 10);
                g.drawCircle(100, -20, 8);
                g.endFill();
            });
        }, 6, 6);
        return rt::make<kit::StillClip>(d);
    }, 1, frames, {1, kBowlX, kBowlY - 40, 1, 1, 0, 1});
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
        auto d = toolDef(texts::kRice, 0xE8D8C0);
        d->place("wan", [] { return rt::make<RiceBowlGroup>(); }, 1, 2, {1, 0, -20, 1, 1, 0, 1});
        return rt::make<RiceTool>(d);
    }, P::inFrame(1), P::outFrame(1), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool2", [] {
        auto d = toolDef(texts::kVinegar, 0xEDE3D1);
        d->place("aa", [] {
            return rt::make<OilBottleGroup>(looksDef([](int k) {
                uint32_t rgb = lookRgb(k);
                return parts::deco([rgb](rt::Graphics& g) {
                    g.lineStyle(3, 0x444444);
                    g.beginFill(0xD9A441);
                    g.drawRoundRect(-60, -70, 120, 150, 24);
                    g.endFill();
                    g.beginFill(rgb);
                    g.drawRect(-22, -115, 44, 45);
                    g.drawRect(-60, -10, 120, 30);
                    g.endFill();
                    g.noLine();
                });
            }));
        }, 1, 2, {1, 0, -30, 1, 1, 0, 1});
        return rt::make<OilTool>(d);
    }, P::inFrame(2), P::outFrame(2), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool3", [] {
        auto d = toolDef(texts::kSugar, 0xF2ECE4);
        d->place("instanceSugar", [] {
            return parts::deco([](rt::Graphics& g) {
                g.lineStyle(3, 0x888888);
                g.beginFill(0xFFFFFF);
                g.drawRoundRect(-80, -60, 160, 110, 20);
                g.endFill();
                g.noLine();
            });
        }, 1, 2, {1, 0, -20, 1, 1, 0, 1});
        d->place("spoon", [] { return rt::make<SpoonClip>(); }, 1, 2, {1, 40, -80, 1, 1, 30, 1});
        return rt::make<SeasoningTool>(d);
    }, P::inFrame(3), P::outFrame(3), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool4", [] {
        auto d = toolDef(texts::kSalt, 0xE4ECF2);
        d->place("box", [] { return rt::make<SaltBoxGroup>(); }, 1, 2, {1, 0, -30, 1, 1, 0, 1});
        return rt::make<SeasoningTool>(d);
    }, P::inFrame(4), P::outFrame(4), {1, kToolStartX, kToolY, 1, 1, 0, 1});
    // The pours, one on each waiting frame.
    def->place("ricePour", [] { return rt::make<RicePourGroup>(looksDef([](int) {
        auto d = fallDef(31, 0xFFFDF5, Fall::Lump);
        return rt::make<RicePourClip>(d);
    })); }, P::pourFrame(1), P::pourFrame(1), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("oilPour", [] { return rt::make<OilPourGroup>(looksDef([](int k) -> rt::NodePtr {
        if (k % 2) return rt::make<OilPourClipA>();
        return rt::make<OilPourClipB>();
    })); }, P::pourFrame(2), P::pourFrame(2), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("sugarPour", [] {
        auto holder = rt::make<rt::Container>();
        holder->mouseEnabled = false;
        holder->mouseChildren = false;
        holder->addChild(rt::make<SugarPourClip>());
        return holder;
    }, P::pourFrame(3), P::pourFrame(3), {1, kBowlX, kPourY, 1, 1, 0, 1});
    def->place("saltPour", [] { return rt::make<SaltPourGroup>(); }, P::pourFrame(4), P::pourFrame(4),
               {1, kBowlX, kPourY, 1, 1, 0, 1});
    // The paddle, tapped to start stirring.
    auto paddle = [] {
        return parts::deco([](rt::Graphics& g) {
            g.lineStyle(4, 0x6B4A2A);
            g.beginFill(0xC89B63);
            g.drawRoundRect(-30, -140, 60, 220, 20);
            g.drawEllipse(-70, 60, 140, 90);
            g.endFill();
            g.noLine();
        });
    };
    def->place("tool5", [paddle] {
        auto d = std::make_shared<rt::ClipDef>();
        d->place("instancePaddle", paddle, 1, 1);
        d->place("instanceLabel", [] { return parts::caption(texts::tr(texts::kPaddle), 170); }, 1, 1);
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
                g.lineStyle(8, 0x8D6E63, 0.7);
                g.moveTo(-150, 0);
                g.lineTo(-100, -60);
                g.lineTo(0, -80);
                g.lineTo(100, -60);
                g.lineTo(150, 0);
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
        auto c = rt::make<rt::Clip>(d);
        makeCursor(*c);
        return c;
    }, P::kStirFrame, frames, {1, 200, -200, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 300, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// ---------------------------------------------------------------- clips

RiceBowlGroup::RiceBowlGroup() : VariantGroup([] {
      auto d = looksDef([](int k) {
          uint32_t rgb = lookRgb(k);
          return parts::deco([rgb](rt::Graphics& g) {
              g.lineStyle(4, 0x333333);
              g.beginFill(rgb);
              g.drawPolygon({{-110, -10}, {110, -10}, {80, 80}, {-80, 80}});
              g.endFill();
              g.noLine();
          });
      });
      // The rice in the bowl, over every look.
      d->place("mc", [] {
          return parts::deco([](rt::Graphics& g) {
              g.noLine();
              g.beginFill(0xFFFFFF);
              g.drawEllipse(-100, -70, 200, 90);
              g.endFill();
          });
      }, 1, kLooks);
      return std::shared_ptr<const rt::ClipDef>(d);
  }()) {}

SaltBoxGroup::SaltBoxGroup() : VariantGroup(looksDef([](int k) {
      uint32_t rgb = lookRgb(k);
      return parts::deco([rgb](rt::Graphics& g) {
          g.lineStyle(3, 0x444444);
          g.beginFill(0xFFFFFF);
          g.drawRect(-70, -80, 140, 160);
          g.endFill();
          g.beginFill(rgb);
          g.drawRect(-70, -20, 140, 50);
          g.endFill();
          g.noLine();
      });
  })) {}

SaltPourGroup::SaltPourGroup() : VariantGroup(looksDef([](int k) -> rt::NodePtr {
      switch (k % 3) {
          case 1: return rt::make<BoxPourClip>();
          case 2: return rt::make<SeasoningPourClipA>();
          default: return rt::make<SeasoningPourClipB>();
      }
  })) {}

namespace {
template <class T> void quiet(T& clip) {
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
}
}  // namespace

BoxPourClip::BoxPourClip() : PourClip(fallDef(kFrames, 0xDCE8F0, Fall::Grains)) { quiet(*this); }
SeasoningPourClipA::SeasoningPourClipA() : PourClip(fallDef(kFrames, 0xE3EEF5, Fall::Grains)) { quiet(*this); }
SeasoningPourClipB::SeasoningPourClipB() : PourClip(fallDef(kFrames, 0xD0DEE8, Fall::Grains)) { quiet(*this); }
SugarPourClip::SugarPourClip() : PourClip(fallDef(kFrames, 0xF7F7F7, Fall::Grains)) { quiet(*this); }
OilPourClipA::OilPourClipA() : PourClip(fallDef(kFrames, 0xD9A441, Fall::Stream)) { quiet(*this); }
OilPourClipB::OilPourClipB() : PourClip(fallDef(kFrames, 0xC99431, Fall::Stream)) { quiet(*this); }

OilTool::OilTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
    });
}

SpoonClip::SpoonClip() : rt::Clip([] {
      auto d = std::make_shared<rt::ClipDef>();
      d->place("instanceSpoon", [] {
          return parts::deco([](rt::Graphics& g) {
              g.lineStyle(3, 0x777777);
              g.beginFill(0xCFD8DC);
              g.drawRoundRect(-8, -70, 16, 90, 8);
              g.drawEllipse(-25, 10, 50, 36);
              g.endFill();
              g.noLine();
          });
      }, 1, 1);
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
            armStepOnPress(*p);
            showTapCue(*p, &texts::kTapPaddle);
        }
    });
    addFrameScript(kStirFrame, [this] { stirStart(); });
    addFrameScript(20, [this] {
        if (rt::Node* p = at("tool5")) {
            p->visible = true;
            wpMoveFun2(*p, kToolOutX);
        }
    });
    addFrameScript(21, [this] {
        if (auto* s = as<rt::Clip>("shan")) {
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
    bowl->y = placed + kBowlRise;
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = placed;
    s.ease = rt::Ease::QuadOut;
    s.owner = this;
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
    std::weak_ptr<rt::Node> wt = tool->ptr(), wb = bowl->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = bowl;
    opts.hintHide = HintHide::OnRelease;
    opts.onPress = [wt] {
        if (auto t = std::dynamic_pointer_cast<rt::Clip>(wt.lock())) t->gotoAndStop(2);
    };
    auto home = std::make_shared<Home>();
    *home = armToolDrag(*tool, parts::overlapping(*tool, *bowl), [this, wt, home] {
        if (auto t = wt.lock()) {
            t->x = home->x;
            t->y = home->y;
        }
        okFun();
    }, opts, 1);
    setHome(k, home->x, home->y);
}

void SharedLookRiceMixingPage::containerPour(int k) {
    if (rt::Node* tool = at("tool" + std::to_string(k))) tool->visible = false;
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
        rice->gotoAndStop(6);
        makeWholePressTarget(*rice);
        if (rt::Node* gai = rice->getChildByName("rice_gai")) gai->alpha = 0;
    }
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
    if (stir && stir->currentFrame() == 1) stir->play();
    jiao = 1;
    ++num;
    if (auto* rice = as<rt::Clip>("rice")) {
        turnStirredRice(*rice);
    }
    if (rt::Node* cursor = at("dao5")) {
        rt::Point p = globalToLocal({e.stageX, e.stageY});
        cursor->x = p.x;
        cursor->y = p.y;
    }
    if (rt::Node* arrow = at("zhuan")) arrow->rotation += 1;
    if (num < static_cast<unsigned>(kMovesPerStep)) return;
    ++jshiNum;
    num = 0;
    int pick = std::clamp(static_cast<int>(std::floor(rt::runtime().random().next() * 6)) + 1, 1, 6);
    if (auto* a = as<rt::Clip>("a" + std::to_string(pick))) a->play();
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(clampFrame(*bar, jshiNum));
    if (jshiNum >= static_cast<unsigned>(kSteps)) stirEnd();
}

void SharedLookRiceMixingPage::enterHandler() {
    if (!stirring_) return;
    ++jiao;
    if (jiao == kIdleTicks) {
        if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
    }
}

void SharedLookRiceMixingPage::stirEnd() {
    stirring_ = false;
    removeEventListener(rt::ev::MouseMove, this, &SharedLookRiceMixingPage::tfMoveHandler);
    rt::clock().cancel(tick_);
    if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
    if (rt::Node* arrow = at("zhuan")) arrow->visible = false;
    okFun();
}

void SharedLookRiceMixingPage::shanOver(rt::Event&) {
    if (auto* s = as<rt::Clip>("shan")) s->removeEventListener(kShanOver, this, &SharedLookRiceMixingPage::shanOver);
    stepRoot();
}

rt::NodePtr makeSharedLookRiceMixingPage() { return rt::make<SharedLookRiceMixingPage>(); }

}  // namespace levels
