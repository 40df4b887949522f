#include "levels/assembly/layered_roll_page.h"

#include <algorithm>
#include <array>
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

// Placement (the page's art): the tools stand low at y 470 and, before their first visit,
// wait where a tool that left waits (x 1080), so every entry comes from the right edge; the
// sheet `zicai` (700 x 420), the rolling art and the roll `juan` stand in the work area
// around (0, -250).
constexpr double kToolY = kToolRowY;
constexpr double kWorkX = 0, kWorkY = -250;

// The four item kinds: salmon, cucumber, egg, avocado.
constexpr std::array<uint32_t, 4> kItems = {0xF08A5D, 0x7CB342, 0xFFD54F, 0x9CCC65};
constexpr std::array<kit::Words, 3> kToolNames = {texts::kSalmonCucumber, texts::kEggRoll, texts::kAvocado};

// The frames on which an item is dropped, in order; the item kind of each.
constexpr std::array<int, 8> kDropFrames = {2, 3, 6, 9, 12, 15, 18, 19};
constexpr std::array<int, 8> kDropItems = {1, 2, 3, 4, 3, 4, 1, 2};

constexpr int kRollFrom = 22, kRollTo = 50;  // the rolling frames
constexpr int kSparkleFrame = 51;

void drawItem(rt::Graphics& g, int kind, double w, double h) {
    g.lineStyle(3, 0x333333, 0.7);
    g.beginFill(kItems[static_cast<size_t>(std::clamp(kind, 1, 4) - 1)]);
    g.drawRoundRect(-w / 2, -h / 2, w, h, h / 2);
    g.endFill();
    g.noLine();
}

// A tool: a tray holding two items `mc1` and `mc2`; it takes presses as a whole.
rt::NodePtr toolArt(int tool) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::panel(c->graphics, 380, 200, 0xE8D8C0, 0x7A5A3A);
    for (int k = 1; k <= 2; ++k) {
        int kind = tool == 1 ? k : tool + 1;
        auto mc = parts::deco([kind](rt::Graphics& g) { drawItem(g, kind, 150, 70); });
        mc->name = "mc" + std::to_string(k);
        mc->x = k == 1 ? -90 : 90;
        c->addChild(mc);
    }
    c->addChild(parts::caption(texts::tr(kToolNames[static_cast<size_t>(tool - 1)]), 140));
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
    c->graphics.lineStyle(5, 0x1B2A1B);
    c->graphics.beginFill(0x2E4A2E);
    c->graphics.drawRoundRect(-350, -210, 700, 420, 16);
    c->graphics.endFill();
    c->graphics.noLine();
    return c;
}

// The items laid so far, one stripe each, in the order they reached the sheet.
rt::NodePtr laidItems() {
    return rt::make<parts::PageFrameArt>([](rt::Graphics& g, int frame) {
        for (size_t i = 0; i < kDropFrames.size(); ++i) {
            if (frame <= kDropFrames[i]) break;
            g.lineStyle(2, 0x333333, 0.5);
            g.beginFill(kItems[static_cast<size_t>(kDropItems[i] - 1)]);
            g.drawRoundRect(-280, -170 + 42.0 * static_cast<double>(i), 560, 34, 17);
            g.endFill();
            g.noLine();
        }
    }, rt::Rect{-300, -180, 600, 360});
}

// The layers rolled up over the rolling frames.
rt::NodePtr rolling() {
    return rt::make<parts::PageFrameArt>([](rt::Graphics& g, int frame) {
        double t = std::clamp((frame - kRollFrom) / double(kRollTo - kRollFrom), 0.0, 1.0);
        double h = 400 - 260 * t;
        g.lineStyle(6, 0x1B2A1B);
        g.beginFill(0x2E4A2E);
        g.drawRoundRect(-340, -h / 2, 680, h, 20 + 50 * t);
        g.endFill();
        g.noLine();
        for (int i = 0; i < 4; ++i) {
            g.beginFill(kItems[static_cast<size_t>(i)], 1 - t * 0.7);
            g.drawRoundRect(-300, -h / 2 + 20 + i * (h - 40) / 4, 600, (h - 40) / 4 - 6, 10);
            g.endFill();
        }
    }, rt::Rect{-360, -210, 720, 420});
}

rt::NodePtr roll() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->graphics.lineStyle(6, 0x1B2A1B);
    c->graphics.beginFill(0x2E4A2E);
    c->graphics.drawRoundRect(-340, -70, 680, 140, 70);
    c->graphics.endFill();
    c->graphics.noLine();
    for (int i = 0; i < 4; ++i) {
        c->graphics.beginFill(kItems[static_cast<size_t>(i)]);
        c->graphics.drawEllipse(-250 + i * 130, -30, 110, 60);
        c->graphics.endFill();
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
    opts.onMiss = [wmc] {
        if (auto m = wmc.lock()) m->visible = true;
    };
    armCursorDrag(*t, *cursor, itemOf(tool), parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, 1);
}

void LayeredRollPage::aaHandler(rt::Event&) {
    removeEventListener(rt::ev::MouseDown, this, &LayeredRollPage::aaHandler);
    play();
}

rt::NodePtr makeLayeredRollPage() { return rt::make<LayeredRollPage>(); }

}  // namespace levels
