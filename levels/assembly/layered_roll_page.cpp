#include "levels/assembly/layered_roll_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// Placement (the page's art): the tools stand low at y 470 and, before their first visit,
// wait where a tool that left waits (x 1080), so every entry comes from the right edge; the
// sheet `zicai` (700 x 420), the rolling art and the roll `juan` stand in the work area
// around (0, -250).
constexpr double kToolY = kToolRowY;
constexpr double kWorkX = 0, kWorkY = -250;

// The four item kinds, as ingredient looks: salmon, cucumber, egg roll, avocado.
constexpr std::array<int, 4> kItems = {5, 1, 2, 6};

// The frames on which an item is dropped, in order; the item kind of each.
constexpr std::array<int, 8> kDropFrames = {2, 3, 6, 9, 12, 15, 18, 19};
constexpr std::array<int, 8> kDropItems = {1, 2, 3, 4, 3, 4, 1, 2};

constexpr int kRollFrom = 22, kRollTo = 50;  // the rolling frames
constexpr int kSparkleFrame = 51;

void drawItem(rt::Graphics& g, int kind, double w, double h, double cx = 0, double cy = 0) {
    assembly_art::drawFilling(g, kItems[static_cast<size_t>(std::clamp(kind, 1, 4) - 1)], w, h, cx, cy);
}
// The two tags under a dish of two kinds stand side by side: a size smaller than the
// other tags keeps them apart.
constexpr double kPairTagSize = 32;

const kit::Words& itemName(int kind) {
    return ingredientLook(kItems[static_cast<size_t>(std::clamp(kind, 1, 4) - 1)]).label;
}

// A tool: a dish holding two items `mc1` and `mc2`, each named below it (tool 1 holds two
// kinds, the others two of one); it takes presses as a whole.
rt::NodePtr toolArt(int tool) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::footprint(c->graphics, 380, 200);
    art::shadow(c->graphics, 0, 84, 320, 30);
    art::dish(c->graphics, 370, 170);
    for (int k = 1; k <= 2; ++k) {
        int kind = tool == 1 ? k : tool + 1;
        auto mc = parts::deco([kind](rt::Graphics& g) { drawItem(g, kind, 150, 64); });
        mc->name = "mc" + std::to_string(k);
        mc->x = k == 1 ? -88 : 88;
        c->addChild(mc);
    }
    if (tool == 1) {
        for (int k = 1; k <= 2; ++k) {
            auto tag = art::nameTag(texts::tr(itemName(k)), 124, kPairTagSize);
            tag->x = k == 1 ? -100 : 100;
            c->addChild(tag);
        }
    } else {
        c->addChild(art::nameTag(texts::tr(itemName(tool + 1)), 124));
    }
    return c;
}

rt::NodePtr itemCursor() {
    auto def = parts::framesDef(4, [](rt::Graphics& g, int f) { drawItem(g, f, 300, 60); });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

// The sheet: the drop target, 700 x 420 around its origin.
rt::NodePtr sheet() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    art::wrapperSheet(c->graphics, 1, 700, 420, 16);
    return c;
}

// The layers laid so far, one each, in the order they reached the sheet, from `top` down
// within `bottom`.
void drawLayers(rt::Graphics& g, int frame, double top, double bottom, double w) {
    for (size_t i = 0; i < kDropFrames.size(); ++i) {
        if (frame <= kDropFrames[i]) break;
        const double y = -170 + 42.0 * static_cast<double>(i) + 17;
        if (y - 17 < top || y + 17 > bottom) continue;
        drawItem(g, kDropItems[i], w, 34, 0, y);
    }
}

rt::NodePtr laidItems() {
    return rt::make<parts::PageFrameArt>([](rt::Graphics& g, int frame) { drawLayers(g, frame, -200, 200, 560); },
                                         rt::Rect{-300, -180, 600, 360});
}

// The layers rolled up over the rolling frames: the sheet still flat above, the roll
// gathering from its lower edge.
rt::NodePtr rolling() {
    return rt::make<parts::PageFrameArt>(
        [](rt::Graphics& g, int frame) {
            const double t = std::clamp((frame - kRollFrom) / double(kRollTo - kRollFrom), 0.0, 1.0);
            const double h0 = 400, h1 = 140;
            const double lh = h1 * (0.3 + 0.7 * t), logC = (h0 / 2 - lh / 2) * (1 - t);
            const double top = -h0 / 2 + (h0 / 2 - h1 / 2) * t;
            if (logC - top > 8) {
                art::wrapperSheet(g, 1, 680, logC - top, 12, 0, (top + logC) / 2);
                drawLayers(g, kRollFrom, top, logC - lh / 2, 560);
            }
            assembly_art::drawRollLog(g, {1, false, {}}, 680, lh, logC);
        },
        rt::Rect{-360, -210, 720, 420});
}

// The roll, with its layers showing at its cut end.
rt::NodePtr roll() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    assembly_art::drawRollLog(c->graphics, {1, false, {}}, 680, 140);
    auto& g = c->graphics;
    g.lineStyle(3, art::palette::kInk);
    g.beginFill(kit::wrapperLook(1).rgb);
    g.drawEllipse(270, -66, 76, 132);
    g.endFill();
    g.noLine();
    for (int i = 0; i < 4; ++i) {
        const IngredientLook& l = ingredientLook(kItems[static_cast<size_t>(i)]);
        g.beginFill(l.rgb);
        g.drawEllipse(276 + i * 6, -58 + i * 13, 64 - i * 12, 116 - i * 26);
        g.endFill();
    }
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    static std::shared_ptr<const rt::ClipDef> cached;
    if (cached) return cached;
    auto def = std::make_shared<rt::ClipDef>();
    const int n = LayeredRollPage::kFrames;
    def->frames(n);
    parts::addInputSurface(*def, n);
    parts::stepCaption(*def, 1, texts::kLayers, 1, 20);
    parts::stepCaption(*def, 2, texts::kTapToRoll, 21, 21);
    parts::stepCaption(*def, 3, texts::kLayered, 22, n);
    def->place("instanceMat", [] { return assembly_art::workMat(); }, 1, kRollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("zicai", [] { return sheet(); }, 1, kRollFrom - 1, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("instanceLaid", [] { return laidItems(); }, 1, kRollFrom - 1, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("instanceRolling", [] { return rolling(); }, kRollFrom, kRollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("juan", [] { return roll(); }, kSparkleFrame, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    // The tools stand over the whole page, so that what a tool gave on one visit stays given;
    // they wait out of view at the right.
    for (int t = 1; t <= 3; ++t)
        def->place("tool" + std::to_string(t), [t] { return toolArt(t); }, 1, n,
                   {1, LayeredRollPage::kWaitX, kToolY, 1, 1, 0, 1});
    def->place("cai_mouse", [] { return itemCursor(); }, 1, n, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, n, {1, 0, 330, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    cached = def;
    return cached;
}

}  // namespace

LayeredRollPage::LayeredRollPage() : MakePage(pageDef()) {
    // Slides in with a back-out ease; leaves without fading.
    setSlideVariant({false, false});

    addFrameScript(1, [this] {
        stop();
        slideIn(1);
    });
    addFrameScript(2, [this] { openDrop(1, 1); });
    addFrameScript(3, [this] { openDrop(1, 2); });
    addFrameScript(4, [this] { slideOut("tool1", kToolOutX); });
    addFrameScript(5, [this] { slideIn(2); });
    addFrameScript(6, [this] { openDrop(2, 1); });
    addFrameScript(7, [this] { slideOut("tool2", kToolOutX); });
    addFrameScript(8, [this] { slideIn(3); });
    addFrameScript(9, [this] { openDrop(3, 1); });
    addFrameScript(10, [this] { slideOut("tool3", kToolOutX); });
    addFrameScript(11, [this] { slideIn(2); });
    addFrameScript(12, [this] { openDrop(2, 2); });
    addFrameScript(13, [this] { slideOut("tool2", kToolOutX); });
    addFrameScript(14, [this] { slideIn(3); });
    addFrameScript(15, [this] { openDrop(3, 2); });
    addFrameScript(16, [this] { slideOut("tool3", kToolOutX); });
    addFrameScript(17, [this] {
        // tool1 comes back full.
        if (auto* t = dynamic_cast<rt::Container*>(at("tool1"))) {
            for (const char* c : {"mc1", "mc2"})
                if (rt::Node* mc = t->getChildByName(c)) mc->visible = true;
        }
        slideIn(1);
    });
    addFrameScript(18, [this] { openDrop(1, 1); });
    addFrameScript(19, [this] { openDrop(1, 2); });
    addFrameScript(20, [this] { slideOut("tool1", kToolOutX); });
    addFrameScript(21, [this] {
        // Tap to roll: one press on the page plays the rolling frames.
        addEventListener(rt::ev::MouseDown, this, &LayeredRollPage::aaHandler);
        showTapCueAt({kWorkX, kWorkY});
    });
    addFrameScript(kSparkleFrame, [this] {
        stop();
        playSparkleThen(1, [this] { okFun(); });
    });
    addFrameScript(52, [this] { slideOut("juan", kJuanOutX); });
    addFrameScript(53, [this] {
        stop();
        stepRoot();
    });
}

int LayeredRollPage::itemOf(int tool) const {
    if (tool == 1) return static_cast<int>(tool1Num);
    return tool + 1;  // tool2: item 3, tool3: item 4, whichever child is taken
}

void LayeredRollPage::okFun(rt::Node* node) {
    MakePage::okFun();
    // The next frame may have moved the level root on; then nothing of the page is touched.
    if (node && !disposed()) node->x = kWaitX;
}

void LayeredRollPage::slideOutDone(rt::Node& node) { okFun(&node); }

void LayeredRollPage::slideIn(int tool) {
    if (rt::Node* t = at("tool" + std::to_string(tool))) wpMoveFun1(*t, kToolInX);
}

void LayeredRollPage::slideOut(const std::string& name, double x) { wpMoveFun2(name, x); }

void LayeredRollPage::openDrop(int tool, unsigned num) {
    (tool == 1 ? tool1Num : tool == 2 ? tool2Num : tool3Num) = num;
    auto* t = dynamic_cast<rt::Container*>(at("tool" + std::to_string(tool)));
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    rt::Node* goal = at("zicai");
    if (!t || !cursor || !goal) {
        rt::debug("levels: layered roll page misses a child for the drop of tool" + std::to_string(tool));
        return;
    }
    rt::Node* mc = t->getChildByName("mc" + std::to_string(num));
    std::weak_ptr<rt::Node> wmc = mc ? mc->ptr() : nullptr;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    opts.hintHide = HintHide::OnPress;
    opts.onPress = [wmc] {
        if (auto m = wmc.lock()) m->visible = false;
    };
    // The hint starts on the item the press takes (the tray's middle can fall on the other one).
    std::weak_ptr<rt::Node> wgoal = goal->ptr();
    auto aimAtItem = [this, wmc, wgoal] {
        auto m = wmc.lock();
        auto g = wgoal.lock();
        if (m && g && !disposed()) aimHint(at("tip_drag"), *m, g->getBounds(this).center());
    };
    opts.onMiss = [wmc, aimAtItem] {
        if (auto m = wmc.lock()) m->visible = true;
        aimAtItem();
    };
    armCursorDrag(
        *t, *cursor, itemOf(tool), parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, 1);
    aimAtItem();
}

void LayeredRollPage::aaHandler(rt::Event&) {
    removeEventListener(rt::ev::MouseDown, this, &LayeredRollPage::aaHandler);
    play();
}

rt::NodePtr makeLayeredRollPage() { return rt::make<LayeredRollPage>(); }

}  // namespace levels
