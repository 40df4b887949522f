// The rice mixing page's one shared look (levels 02 ... 04): see rice_mixing_looks.h.
//
// Containers and their pours:
//   tool1  rice     a RiceTool, child `wan` a RiceBowlGroup holding the rice `mc`;
//                   pour: a RicePourGroup whose looks hold a RicePourClip (31 frames)
//   tool2  vinegar  an OilTool holding an OilBottleGroup;
//                   pour: an OilPourGroup whose odd looks hold an OilPourClipA (62 frames), even
//                   looks an OilPourClipB (63)
//   tool3  sugar    a box with a SpoonClip; pour: a SugarPourClip (30) in a holder on the page
//   tool4  salt     a box holding a SaltBoxGroup; pour: a SaltPourGroup whose looks hold a
//                   BoxPourClip (31), a SeasoningPourClipA (29) or a SeasoningPourClipB (32)
#include <algorithm>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/rice_mixing_art.h"
#include "levels/common/rice_mixing_looks.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"

namespace levels {

namespace {

constexpr int kLooks = RiceMixingPage::kSharedLooks;
constexpr double kBowlR = 240, kBowlY = -300;
constexpr double kPourY = -460;  // pours fall from here into the bowl
constexpr uint32_t kVinegar = 0xE8C77A, kSugarTrim = 0x8A6A4A;

// Look k (1 ... 6) of the bowl and of every group.
constexpr uint32_t kLookRgb[kLooks] = {0x3F6E9E, 0x9E3F4C, 0x4C9E6A, 0xC08A2E, 0x7A4C9E, 0x2E9EA0};
uint32_t lookRgb(int look) { return kLookRgb[static_cast<size_t>(std::clamp(look, 1, kLooks) - 1)]; }

// Six frames, look k on frame k.
std::shared_ptr<rt::ClipDef> looksDef(const std::function<rt::NodePtr(int look)>& make) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(kLooks);
    for (int k = 1; k <= kLooks; ++k)
        def->place(
            "instanceLook" + std::to_string(k), [make, k] { return make(k); }, k, k);
    return def;
}

// A group that draws look k of the page with `draw(g, k)` (the page's look, wherever the
// group stands).
rt::NodePtr lookGroup(std::function<void(rt::Graphics&, int look)> draw) {
    return rt::make<VariantGroup>(
        looksDef([draw](int k) { return parts::deco([draw, k](rt::Graphics& g) { draw(g, k); }); }));
}
void vinegarBottle(rt::Graphics& g, int look) { art::liquidBottle(g, kVinegar, lookRgb(look)); }
void saltBox(rt::Graphics& g, int look) { art::saltBox(g, lookRgb(look)); }
void riceBowl(rt::Graphics& g, int look) { art::sideBowl(g, 200, 130, lookRgb(look)); }

// A pour: the container (in the page's look) tips over the bowl and empties into it.
std::shared_ptr<const rt::ClipDef> pourOf(int frames, art::PourFall fall, uint32_t rgb,
                                          std::function<void(rt::Graphics&, int look)> vessel) {
    return art::pourDef(
        frames, fall, rgb, [vessel] { return lookGroup(vessel); }, -kPourY + kBowlY);
}

// A clip that rests until it is set playing, and then plays on for good.
rt::NodePtr resting(std::shared_ptr<const rt::ClipDef> def) {
    auto c = rt::make<kit::StillClip>(std::move(def));
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

template <class T>
void quiet(T& clip) {
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
}

// ---- the clips of the look
// Variant groups: on frame 1 each shows frame heziRandom of the page above it and stops.

// Inside the rice container: the bowl's look, with the rice `mc` in it.
class RiceBowlGroup : public VariantGroup {
public:
    RiceBowlGroup()
        : VariantGroup([] {
              auto d = looksDef([](int k) { return parts::deco([k](rt::Graphics& g) { riceBowl(g, k); }); });
              // The rice heaped in the bowl, over every look.
              d->place(
                  "mc", [] { return parts::deco([](rt::Graphics& g) { art::riceHeap(g, 170, 80, 0, -52, 4); }); }, 1,
                  kLooks);
              return std::shared_ptr<const rt::ClipDef>(d);
          }()) {}
    const char* className() const override { return "RiceBowlGroup"; }
};
// Inside the salt container.
class SaltBoxGroup : public VariantGroup {
public:
    SaltBoxGroup()
        : VariantGroup(looksDef([](int k) { return parts::deco([k](rt::Graphics& g) { saltBox(g, k); }); })) {}
    const char* className() const override { return "SaltBoxGroup"; }
};

// Pour clips: each plays from its frame 1, and on its last frame stops and moves the page on.
// The salt pours shake the box over the bowl; the sugar tips out of its jar; the vinegar runs
// from its bottle.
class BoxPourClip : public PourClip {
public:
    BoxPourClip() : PourClip(pourOf(31, art::PourFall::Grains, 0xFFFFFF, saltBox)) { quiet(*this); }
    const char* className() const override { return "BoxPourClip"; }
};
class SeasoningPourClipA : public PourClip {
public:
    SeasoningPourClipA() : PourClip(pourOf(29, art::PourFall::Grains, 0xFFFFFF, saltBox)) { quiet(*this); }
    const char* className() const override { return "SeasoningPourClipA"; }
};
class SeasoningPourClipB : public PourClip {
public:
    SeasoningPourClipB() : PourClip(pourOf(32, art::PourFall::Grains, 0xF4F6F8, saltBox)) { quiet(*this); }
    const char* className() const override { return "SeasoningPourClipB"; }
};
class SugarPourClip : public PourClip {
public:
    SugarPourClip()
        : PourClip(
              pourOf(30, art::PourFall::Grains, 0xFFFFFF, [](rt::Graphics& g, int) { art::sugarJar(g, kSugarTrim); })) {
        quiet(*this);
    }
    const char* className() const override { return "SugarPourClip"; }
};
class OilPourClipA : public PourClip {
public:
    OilPourClipA() : PourClip(pourOf(62, art::PourFall::Stream, kVinegar, vinegarBottle)) { quiet(*this); }
    const char* className() const override { return "OilPourClipA"; }
};
class OilPourClipB : public PourClip {
public:
    OilPourClipB() : PourClip(pourOf(63, art::PourFall::Stream, 0xDDB865, vinegarBottle)) { quiet(*this); }
    const char* className() const override { return "OilPourClipB"; }
};
// On the salt's waiting frame; its looks hold the salt pours.
class SaltPourGroup : public VariantGroup {
public:
    SaltPourGroup()
        : VariantGroup(looksDef([](int k) -> rt::NodePtr {
              switch (k % 3) {
                  case 1: return rt::make<BoxPourClip>();
                  case 2: return rt::make<SeasoningPourClipA>();
                  default: return rt::make<SeasoningPourClipB>();
              }
          })) {}
    const char* className() const override { return "SaltPourGroup"; }
};

// The oil (vinegar) container: rests on frame 1 (frame 2 is its held look); its children take
// no pointer input.
class OilTool : public rt::Clip {
public:
    explicit OilTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
        addFrameScript(1, [this] {
            stop();
            mouseChildren = false;
        });
    }
    const char* className() const override { return "OilTool"; }
};
// A seasoning container: rests on frame 1; taken as a whole.
class SeasoningTool : public rt::Clip {
public:
    explicit SeasoningTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
    }
    const char* className() const override { return "SeasoningTool"; }
};
// The sugar spoon: its children take no pointer input; it does not stop itself.
class SpoonClip : public rt::Clip {
public:
    SpoonClip()
        : rt::Clip([] {
              auto d = std::make_shared<rt::ClipDef>();
              d->place(
                  "instanceSpoon", [] { return parts::deco(art::spoon); }, 1, 1);
              return std::shared_ptr<const rt::ClipDef>(d);
          }()) {
        addFrameScript(1, [this] { mouseChildren = false; });
    }
    const char* className() const override { return "SpoonClip"; }
};

rt::NodePtr container(int tool) {
    switch (tool) {
        case 1: {
            auto d = art::containerDef(texts::kRice);
            art::placeContents(
                *d, "wan", [] { return rt::make<RiceBowlGroup>(); }, 0, 10);
            return rt::make<RiceTool>(d);
        }
        case 2: {
            auto d = art::containerDef(texts::kVinegar);
            art::placeContents(
                *d, "aa",
                [] {
                    return rt::make<OilBottleGroup>(
                        looksDef([](int k) { return parts::deco([k](rt::Graphics& g) { vinegarBottle(g, k); }); }));
                },
                0, -10);
            return rt::make<OilTool>(d);
        }
        case 3: {
            auto d = art::containerDef(texts::kSugar);
            art::placeContents(
                *d, "instanceSugar", [] { return parts::deco([](rt::Graphics& g) { art::sugarJar(g, kSugarTrim); }); },
                0, 20);
            d->place("spoon", [] { return rt::make<SpoonClip>(); }, 1, 2, {1, 40, -40, 1, 1, 30, 1});
            return rt::make<SeasoningTool>(d);
        }
        default: {
            auto d = art::containerDef(texts::kSalt);
            art::placeContents(
                *d, "box", [] { return rt::make<SaltBoxGroup>(); }, 0, -10);
            return rt::make<SeasoningTool>(d);
        }
    }
}

rt::NodePtr pour(int tool) {
    switch (tool) {
        case 1:
            return rt::make<RicePourGroup>(looksDef([](int) {
                return rt::make<RicePourClip>(
                    pourOf(31, art::PourFall::Lump, art::kRiceColour, [](rt::Graphics& g, int k) {
                        riceBowl(g, k);
                        art::riceHeap(g, 170, 80, 0, -52, 4);
                    }));
            }));
        case 2:
            return rt::make<OilPourGroup>(looksDef([](int k) -> rt::NodePtr {
                if (k % 2) return rt::make<OilPourClipA>();
                return rt::make<OilPourClipB>();
            }));
        case 3: {
            auto holder = rt::make<rt::Container>();
            holder->mouseEnabled = false;
            holder->mouseChildren = false;
            holder->addChild(rt::make<SugarPourClip>());
            return holder;
        }
        default: return rt::make<SaltPourGroup>();
    }
}

// The stirring animation: frame 1 is its idle pose, the others a swirl going round.
rt::NodePtr stirring() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(12);
    d->place("instanceSwirl",
             [] {
                 return parts::deco([](rt::Graphics& g) {
                     g.lineStyle(10, 0xD8CCB0, 0.9);
                     g.moveTo(-150, 0);
                     g.lineTo(-100, -60);
                     g.lineTo(0, -80);
                     g.lineTo(100, -60);
                     g.lineTo(150, 0);
                     g.noLine();
                 });
             },
             2, 12, {2, 0, 0, 1, 1, 0, 1});
    d->key({12, 0, 0, 1, 1, 330, 1});
    return resting(d);
}

}  // namespace

const RiceLookArt& sharedRiceLook() {
    static const uint32_t burstRgb[6] = {0xFFD54A, 0xFFFFFF, 0xF4A7B9, 0xB3E5FC, 0xFFE082, 0xC5E1A5};
    static const RiceLookArt look{
        .bowl =
            [] {
                return rt::make<MixingBowl>(looksDef([](int k) {
                    uint32_t rgb = lookRgb(k);
                    return parts::deco([rgb](rt::Graphics& g) { art::bowlFromAbove(g, kBowlR, rgb); });
                }));
            },
        .burst = [](int i) { return resting(parts::burstDef(18, 40, burstRgb[i])); },
        .burstAt = {{-200, -350}, {-100, -390}, {0, -400}, {100, -390}, {200, -350}, {0, -300}},
        .playBurst = [](rt::Clip& a) { a.play(); },
        .container = container,
        .containerInX =
            [](int tool) {
                static constexpr double inX[5] = {0, 35, -10, 70, -10};
                return inX[std::clamp(tool, 1, 4)];
            },
        .pourName = [](int tool) -> std::string {
            static const char* names[5] = {"", "ricePour", "oilPour", "sugarPour", "saltPour"};
            return names[std::clamp(tool, 1, 4)];
        },
        .pour = pour,
        .pourY = kPourY,
        .contentsTakePresses = true,
        .stirring = stirring,
        .stirToolsStay = true,
        .hintX = 0,
    };
    return look;
}

}  // namespace levels
