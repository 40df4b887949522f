// The rice mixing page's look per container (levels 07 ... 10): see rice_mixing_looks.h.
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

constexpr double kBowlR = 240;
// The trim colour of each container, varied by its look (frames 1, 2, 3 of its group).
constexpr uint32_t kVinegarTrim = 0x7A3B2A, kSugarTrim = 0x4F7FB0, kSaltTrim = 0x2F6FA8, kSakuraLid = 0xC2577E;
constexpr uint32_t kVinegar = 0xE8C77A, kSakura = 0xF4A7B9;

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

std::shared_ptr<const rt::ClipDef> lookDef(const std::function<rt::NodePtr(int variant)>& make) {
    auto def = std::make_shared<rt::ClipDef>();
    // Look v (0 ... 2) on frame v + 1.
    def->frames(3);
    for (int v = 0; v < 3; ++v)
        def->place(
            "instanceLook" + std::to_string(v + 1), [make, v] { return make(v); }, v + 1, v + 1);
    return def;
}

std::shared_ptr<const rt::ClipDef> toolDef(int tool) {
    Ingredient ing = ingredientOf(tool);
    auto def = art::containerDef(ing.label);
    if (tool == 1) {
        // The bowl, then the rice `mc` heaped over its rim.
        art::placeContents(
            *def, "instanceBowl",
            [] {
                return rt::make<VariantGroup>(
                    lookDef([](int v) { return parts::deco([v](rt::Graphics& g) { drawRiceBowl(g, v); }); }));
            },
            0, 10);
        art::placeContents(
            *def, "mc", [] { return parts::deco([](rt::Graphics& g) { art::riceHeap(g, 170, 80, 0, 0, 4); }); }, 0,
            -42);
    } else {
        art::placeContents(
            *def, "aa",
            [tool] {
                return rt::make<OilBottleGroup>(lookDef(
                    [tool](int v) { return parts::deco([tool, v](rt::Graphics& g) { drawContainer(g, tool, v); }); }));
            },
            0, -10);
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

// The sakura powder pour of level 08: at its frame 36 it stops and moves the page on.
class SakuraPowderPourClip : public PourClip {
public:
    SakuraPowderPourClip()
        : PourClip(art::pourDef(36, art::PourFall::Powder, kSakura, [] {
              return rt::make<VariantGroup>(
                  lookDef([](int v) { return parts::deco([v](rt::Graphics& g) { drawContainer(g, 6, v); }); }));
          })) {
        mouseEnabled = false;
        mouseChildren = false;
    }
    const char* className() const override { return "SakuraPowderPourClip"; }
};

// The bowl's two looks.
std::shared_ptr<const rt::ClipDef> bowlDef() {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(2);
    for (int f = 1; f <= 2; ++f) {
        uint32_t rgb = f == 1 ? 0x3F6E9E : 0x9E3F4C;
        def->place(
            "instanceBowl" + std::to_string(f),
            [rgb] { return parts::deco([rgb](rt::Graphics& g) { art::bowlFromAbove(g, kBowlR, rgb); }); }, f, f);
    }
    return def;
}

// The rice container tips over the bowl and the rice drops out of it.
rt::NodePtr ricePour() {
    return rt::make<RicePourClip>(art::pourDef(31, art::PourFall::Lump, art::kRiceColour, [] {
        return rt::make<RicePourGroup>(lookDef([](int v) {
            // The rice bowl of the container, with the rice still in it.
            return parts::deco([v](rt::Graphics& g) {
                drawRiceBowl(g, v);
                art::riceHeap(g, 170, 80, 0, -52, 4);
            });
        }));
    }));
}

}  // namespace

const RiceLookArt& perContainerRiceLook() {
    static const RiceLookArt look{
        .bowl = [] { return rt::make<MixingBowl>(bowlDef()); },
        .burst = [](int) -> rt::NodePtr { return rt::make<parts::EffectClip>(parts::burstDef(15, 60, 0xFFD54A)); },
        .burstAt = {{-300, -420}, {-150, -480}, {0, -500}, {150, -480}, {300, -420}, {0, -200}},
        .playBurst = [](rt::Clip& a) { a.gotoAndPlay(2); },
        .container = [](int tool) -> rt::NodePtr {
            if (tool == 1) return rt::make<RiceTool>(toolDef(1));
            return rt::make<ContainerTool>(tool);
        },
        .containerInX = [](int) { return RiceMixingPage::kPaddleInX; },
        .pourName = [](int tool) -> std::string {
            return tool == 1 ? "ricePour" : (tool == 6 ? "sakuraPour" : "pour" + std::to_string(tool));
        },
        .pour = [](int tool) -> rt::NodePtr {
            if (tool == 1) return ricePour();
            if (tool == 6) return rt::make<SakuraPowderPourClip>();
            return rt::make<OilPourGroup>(lookDef([tool](int v) { return rt::make<ContainerPour>(30, tool, v); }));
        },
        .pourY = -450,
        .contentsTakePresses = false,
        .stirring = {},
        .stirToolsStay = false,
        .hintX = RiceMixingPage::kPaddleInX,
    };
    return look;
}

}  // namespace levels
