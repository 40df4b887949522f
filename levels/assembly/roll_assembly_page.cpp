#include "levels/assembly/roll_assembly_page.h"

#include <algorithm>

#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/tool_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {


constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kWorkX = 0, kWorkY = -250;
// The surface the rice lands on (mat, sheet or board) and level 08's nori sheet on the mat.
constexpr double kSurfaceW = 700, kSurfaceH = 420;
constexpr double kSheetW = 600, kSheetH = 340;
constexpr const char* kRollPressKey = "tapToRoll";
constexpr const char* kShousiKey = "shousiHandler";

// The fillings, as cut on the level's cutting page: cucumber, egg roll, crab stick.
const assembly_art::Fillings kFillings = {1, 2, 3};
// Level 08's roll stops halfway on this frame until the roll is pressed.
constexpr int kRollPause08 = 50;

struct Plan {
    int frames = 80;
    std::vector<std::pair<int, int>> lifted;  // tool number, first frame (two frames each)
    int riceFrom = 4;                          // tool2's three frames
    std::string scoopTarget = "mo";
    int targetFrom = 3, targetTo = 77;
    int spatulaToolFrom = 0;                   // level 07's tool4 (two frames)
    std::vector<std::pair<int, int>> fillings; // tool number, first frame (three frames each)
    int mifanFrom = 6, mifanTo = 22;
    std::string riceName = "mifan";
    int rollFrom = 22, rollTo = 77;            // shousi
    int juanFrom = 78;                         // 0: none
    int scoopStop = 14;
    struct Caption {
        int from, to;
        const kit::Words* words;
    };
    std::vector<Caption> captions;             // one for every frame: the step it shows
    std::vector<std::pair<int, bool>> landings; // lift frames (first of two), mat (true) or nori
};

Plan planOf(RollMember m) {
    Plan p;
    switch (m) {
        case RollMember::L08:
            p.frames = 80;
            p.lifted = {{1, 1}, {3, 11}};
            p.riceFrom = 4;
            p.scoopTarget = "mo";
            p.targetFrom = 3;
            p.targetTo = 77;
            p.fillings = {{4, 13}, {5, 16}, {6, 19}};
            p.mifanFrom = 6;
            p.mifanTo = 22;
            p.rollFrom = 22;
            p.rollTo = 77;
            p.juanFrom = 78;
            p.scoopStop = riceScoopStopFrame("08");
            p.captions = {{1, 2, &texts::kLiftMat},     {3, 6, &texts::kRiceOnMat},       {7, 10, &texts::kTapSpread},
                          {11, 12, &texts::kLiftNori},  {13, 21, &texts::kAddFillings},   {22, 22, &texts::kTapToRoll},
                          {23, 49, &texts::kRoll},      {50, 50, &texts::kTapRollAgain},  {51, 80, &texts::kRoll}};
            p.landings = {{1, true}, {11, false}};
            break;
        case RollMember::L07:
            p.frames = 48;
            p.lifted = {{1, 1}};
            p.riceFrom = 3;
            p.scoopTarget = "zicai";
            p.targetFrom = 3;
            p.targetTo = 45;
            p.spatulaToolFrom = 6;
            p.fillings = {{3, 13}};
            p.mifanFrom = 5;
            p.mifanTo = 16;
            p.rollFrom = 16;
            p.rollTo = 45;
            p.juanFrom = 46;
            p.scoopStop = riceScoopStopFrame("07");
            p.captions = {{1, 2, &texts::kLiftNori},   {3, 5, &texts::kRiceOnNori},    {6, 7, &texts::kTapSpatula},
                          {8, 12, &texts::kTapSpread}, {13, 15, &texts::kAddFillings}, {16, 16, &texts::kTapToRoll},
                          {17, 48, &texts::kRoll}};
            p.landings = {{1, false}};
            break;
        case RollMember::L02:
            p.frames = 17;
            p.lifted = {{1, 1}};
            p.riceFrom = 3;
            p.scoopTarget = "anban";
            p.targetFrom = 3;
            p.targetTo = 17;
            p.fillings = {{3, 7}, {4, 10}, {5, 13}};
            p.mifanFrom = 5;
            p.mifanTo = 16;
            p.riceName = "mi";
            p.rollFrom = 17;
            p.rollTo = 17;
            p.juanFrom = 0;
            p.scoopStop = riceScoopStopFrame("02");
            p.captions = {{1, 2, &texts::kLiftMat},   {3, 5, &texts::kRiceOnMat},   {6, 6, &texts::kTapSpread},
                          {7, 15, &texts::kAddFillings}, {16, 16, &texts::kTapToRoll}, {17, 17, &texts::kRoll}};
            p.landings = {{1, true}};
            break;
    }
    return p;
}

// ---- art

// The surface that the rice lands on, 700 x 420 around its origin: the bamboo mat, or a sheet
// of nori (level 07, laid on the mat that stands under the work area).
rt::NodePtr riceSurface(bool nori) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    if (nori) art::wrapperSheet(c->graphics, 1, kSurfaceW, kSurfaceH, 12);
    else art::bambooMat(c->graphics, kSurfaceW, kSurfaceH);
    return c;
}

assembly_art::RollLook rollLook(RollMember m) {
    assembly_art::RollLook look;
    look.fillings = m == RollMember::L07 ? std::vector<int>{kFillings[0]} : std::vector<int>(kFillings.begin(), kFillings.end());
    // Level 07 rolls over its sheet, which stays in place under the rolling: the rolling
    // draws the mat over it.
    if (m == RollMember::L07) {
        look.matW = 760;
        look.matH = 480;
    }
    return look;
}

// The roll's width, and the height of the sheet it is rolled from: level 08 rolls its
// 600 x 340 sheet, level 07 the sheet over its whole mat.
double rollWidth(RollMember m) { return m == RollMember::L08 ? 600 : 680; }
double sheetHeight(RollMember m) { return m == RollMember::L08 ? 340 : 400; }

}  // namespace

RollMember rollMember(const std::string& module) {
    if (module == "02") return RollMember::L02;
    if (module == "07") return RollMember::L07;
    return RollMember::L08;
}

namespace {

std::shared_ptr<const rt::ClipDef> pageDef(RollMember m) {
    const Plan p = planOf(m);
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(p.frames);
    parts::addInputSurface(*def, p.frames);
    for (size_t i = 0; i < p.captions.size(); ++i)
        parts::stepCaption(*def, static_cast<int>(i) + 1, *p.captions[i].words, p.captions[i].from, p.captions[i].to);

    // The rice surface; level 07 lays its nori on the mat that stands there from the start.
    const bool nori = m == RollMember::L07;
    if (nori) def->place("instanceMat", [] { return assembly_art::workMat(); }, 1, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place(p.scoopTarget, [nori] { return riceSurface(nori); }, p.targetFrom, p.targetTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    if (m == RollMember::L08) {
        // The film spreads over the mat; when it ends it moves the page on.
        def->place("film", [] {
            auto d = std::make_shared<rt::ClipDef>();
            d->frames(20);
            d->place("instanceFilm", [] {
                return parts::deco([](rt::Graphics& g) { art::clingFilm(g, 720, 440); });
            }, 1, 20, {1, 0, 0, 0.1, 1, 0, 1});
            d->key({20, 0, 0, 1, 1, 0, 1});
            auto c = rt::make<PourClip>(d);
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return c;
        }, 3, 3, {1, kWorkX, kWorkY, 1, 1, 0, 1});
        // The sheet laid by the second lift.
        def->place("instanceSheet", [] {
            return parts::deco([](rt::Graphics& g) { art::wrapperSheet(g, 1, kSheetW, kSheetH, 10); });
        }, 13, 22, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // The rice being spread; on level 02 it takes a click.
    const bool l02 = m == RollMember::L02;
    const int spreadFrom = p.mifanFrom;
    def->place(p.riceName, [l02, spreadFrom] {
        auto c = rt::make<rt::Container>();
        c->mouseEnabled = l02;
        c->mouseChildren = false;
        c->graphics.noLine();
        c->graphics.beginFill(0xFFFFFF, 0.0);
        c->graphics.drawRect(-260, -150, 520, 300);
        c->graphics.endFill();
        c->addChild(rt::make<parts::PageFrameArt>([spreadFrom](rt::Graphics& g, int frame) {
            double grow = std::clamp((frame - spreadFrom) / 5.0, 0.0, 1.0);
            double w = 160 + 360 * grow, h = 100 + 180 * grow;
            art::riceBed(g, w, h, 30);
        }, rt::Rect{-260, -150, 520, 300}));
        return c;
    }, p.mifanFrom, p.mifanTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    // The fillings: the target and what has been laid.
    if (!p.fillings.empty()) {
        int from = p.fillings.front().second, to = p.fillings.back().second + 2;
        def->place("mi1", [] { return assembly_art::fillingTarget(); }, from, to, {1, kWorkX, kWorkY, 1, 1, 0, 1});
        int i = 0;
        for (auto [tool, first] : p.fillings) {
            int look = kFillings[static_cast<size_t>(i % 3)];
            double dy = -30 + 30.0 * i;
            def->place("instanceLaid" + std::to_string(tool), [look] { return assembly_art::laidFilling(look); }, first + 2, p.rollFrom, {1, kWorkX, kWorkY + dy, 1, 1, 0, 1});
            ++i;
        }
    }
    // The roll.
    if (m != RollMember::L07) {
        const int rollFrom = p.rollFrom, rollTo = p.rollTo;
        const auto look = rollLook(m);
        const double w = rollWidth(m), h0 = sheetHeight(m);
        def->place("shousi", [rollFrom, rollTo, look, w, h0] {
            auto c = rt::make<rt::Container>();
            c->mouseChildren = false;
            c->graphics.noLine();
            c->graphics.beginFill(0xFFFFFF, 0.0);
            c->graphics.drawRect(-360, -160, 720, 320);
            c->graphics.endFill();
            // Level 02's big roll shows whole; level 08's rolls up over its rolling frames,
            // halfway at the pause.
            c->addChild(rt::make<parts::PageFrameArt>([rollFrom, rollTo, look, w, h0](rt::Graphics& g, int frame) {
                if (rollTo <= rollFrom) {
                    assembly_art::drawRollLog(g, look, 680, 240);
                    return;
                }
                double t = std::clamp((frame - rollFrom) / double(rollTo - rollFrom), 0.0, 1.0);
                assembly_art::drawRolling(g, look, t, w, h0, 140);
            }, rt::Rect{-360, -180, 720, 360}));
            return c;
        }, p.rollFrom, p.rollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    } else {
        int rollFrom = p.rollFrom;
        const auto look = rollLook(m);
        const double w = rollWidth(m), h0 = sheetHeight(m);
        def->place("instanceRolling", [rollFrom, look, w, h0] {
            return rt::make<parts::PageFrameArt>([rollFrom, look, w, h0](rt::Graphics& g, int frame) {
                double t = std::clamp((frame - rollFrom) / 29.0, 0.0, 1.0);
                assembly_art::drawRolling(g, look, t, w, h0, 140);
            }, rt::Rect{-384, -244, 768, 488});
        }, p.rollFrom + 1, p.rollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    if (p.juanFrom > 0) {
        const auto look = rollLook(m);
        const double w = rollWidth(m);
        def->place("juan", [look, w] {
            auto c = rt::make<rt::Container>();
            c->mouseEnabled = false;
            c->mouseChildren = false;
            assembly_art::drawRollLog(c->graphics, look, w, 140);
            return c;
        }, p.juanFrom, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // Where a lifted tool lands, while it waits to be lifted.
    for (auto [first, mat] : p.landings) {
        double w = mat ? kSurfaceW : kSheetW, h = mat ? kSurfaceH : kSheetH;
        def->place("instanceLanding" + std::to_string(first), [w, h] { return parts::landingMark(w, h); }, first, first + 1,
                   {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // The tools, each over its frames.
    for (auto [tool, first] : p.lifted) {
        const bool mat = tool == 1 && m != RollMember::L07;
        def->place("tool" + std::to_string(tool), [mat] { return mat ? assembly_art::matTool() : assembly_art::noriTool(); },
                   first, first + 1, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    }
    def->place("tool2", [] { return assembly_art::riceTool(); }, p.riceFrom, p.riceFrom + 2,
               {1, kToolStartX, kToolY, 1, 1, 0, 1});
    if (p.spatulaToolFrom > 0) {
        def->place("tool4", [] { return assembly_art::spatulaTool(); }, p.spatulaToolFrom, p.spatulaToolFrom + 1,
                   {1, kToolStartX, kToolY, 1, 1, 0, 1});
    }
    int i = 0;
    for (auto [tool, first] : p.fillings) {
        int look = kFillings[static_cast<size_t>(i % 3)];
        def->place("tool" + std::to_string(tool), [look] { return assembly_art::fillingTool(look); }, first, first + 2,
                   {1, kToolStartX, kToolY, 1, 1, 0, 1});
        ++i;
    }
    // Cursor clips, parked; the hint and the sparkle.
    int stop = p.scoopStop;
    def->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop); }, 1, p.frames,
               {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("cai_mouse", [] { return assembly_art::fillingCursor(kFillings); }, 1, p.frames, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    if (m != RollMember::L02)
        def->place("chanzi", [] { return assembly_art::spatula(true); }, 1, p.frames, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, p.frames, {1, 0, 330, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// ---------------------------------------------------------------- the page

RollAssemblyPage::RollAssemblyPage(RollMember member) : MakePage(pageDef(member)), member_(member) {
    switch (member_) {
        case RollMember::L08: frames08(); break;
        case RollMember::L07: frames07(); break;
        case RollMember::L02: frames02(); break;
    }
}

void RollAssemblyPage::slideIn(const std::string& tool, double x) { wpMoveFun1(tool, x); }

void RollAssemblyPage::slideOut(const std::string& tool, double x) { wpMoveFun2(tool, x); }

Home RollAssemblyPage::toolLift(const std::string& tool, double threshold, int hintFrame) {
    rt::Node* t = at(tool);
    if (!t) return {};
    DragOptions opts;
    opts.hintHide = HintHide::OnPress;
    rt::Node* hint = at("tip_drag");
    // The hint points from the tool to where it lands.
    aimHint(hint, *t, {kWorkX, kWorkY});
    if (hintFrame > 0) opts.hint = hint;
    else if (hint) hint->visible = true;  // shown where it stands, not restarted
    if (hintFrame <= 0 && hint) {
        // The press still hides it.
        std::weak_ptr<rt::Node> wh = hint->ptr();
        opts.onPress = [wh] {
            if (auto h = wh.lock()) h->visible = false;
        };
    }
    return parts::armLiftAway(*this, *t, threshold, opts, std::max(1, hintFrame));
}

void RollAssemblyPage::scoopDrop(const std::string& target, rt::Point spot) {
    auto* tool = as<rt::Container>("tool2");
    auto* scoop = as<rt::Clip>("shaozi");
    rt::Node* goal = at(target);
    if (!tool || !scoop || !goal) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    // Played at the fixed spot; its stop frame moves the page on.
    armCursorDrag(*tool, *scoop, 1, parts::overlapping(*scoop, *goal), playScoopAt(*scoop, spot), opts, 1);
}

void RollAssemblyPage::openSpatulaTaps(bool showFrame1, int tapsDue) {
    spatulaFrame1_ = showFrame1;
    hits_ = 0;
    displayRoot().addEventListener(rt::ev::Click, this, &RollAssemblyPage::puHandler);
    // One cue over every tap still due: it stays while the taps step the page on.
    if (rt::Node* rice = at("mifan")) showTapCue(*rice, nullptr, currentFrame() + tapsDue - 1);
}

void RollAssemblyPage::closeSpatulaTaps() {
    displayRoot().removeEventListener(rt::ev::Click, this, &RollAssemblyPage::puHandler);
    if (rt::Node* c = at("chanzi")) c->x = kCursorParkX;
}

void RollAssemblyPage::puHandler(rt::Event&) {
    if (!parts::shownOnScreen(*this)) return;
    auto* spat = as<rt::Clip>("chanzi");
    if (!spat) return;
    rt::Point p = pointer();
    spat->x = p.x;
    spat->y = p.y;
    if (spatulaFrame1_) spat->gotoAndStop(1);
    hideHint(at("tip_drag"));
    rt::Node* rice = at("mifan");
    if (rice && overlapTest(*spat, *rice)) {
        ++hits_;
        okFun();
    }
}

void RollAssemblyPage::fillingDrop(const std::string& tool, int cursorFrame, int hintFrame) {
    auto* t = as<rt::Container>(tool);
    auto* cursor = as<rt::Clip>("cai_mouse");
    rt::Node* goal = at("mi1");
    if (!t || !cursor || !goal) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    armCursorDrag(*t, *cursor, cursorFrame, parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, hintFrame);
}

void RollAssemblyPage::tapToRoll(bool anywhere, std::function<void()> then) {
    rt::Node& where = anywhere ? static_cast<rt::Node&>(displayRoot()) : static_cast<rt::Node&>(*this);
    const char* type = anywhere ? rt::ev::Click : rt::ev::MouseDown;
    std::weak_ptr<rt::Node> w = where.ptr();
    where.addListener(type, this, kRollPressKey, [this, w, type, then](rt::Event&) {
        if (!parts::shownOnScreen(*this)) return;
        if (auto n = w.lock()) n->removeListener(type, this, kRollPressKey);
        hideTapCue();
        if (then) then();
    });
    showTapCueAt({kWorkX, kWorkY});
}

void RollAssemblyPage::liftFrames(int from, double line, int hintFrame) {
    addFrameScript(from, [this] {
        stop();
        slideIn("tool1");
    });
    addFrameScript(from + 1, [this, line, hintFrame] {
        Home h = toolLift("tool1", line, hintFrame);
        tool1_x = h.x;
        tool1_y = h.y;
    });
}

void RollAssemblyPage::riceFrames(int from, const std::string& target, rt::Point spot) {
    addFrameScript(from, [this] { slideIn("tool2"); });
    addFrameScript(from + 1, [this, target, spot] {
        scoopDrop(target, spot);
        showHint(at("tip_drag"), 1);
    });
    addFrameScript(from + 2, [this] { slideOut("tool2"); });
}

void RollAssemblyPage::fillingFrames(const std::vector<std::pair<int, int>>& fillings, int hintFrame,
                                     std::function<void()> beforeFirst) {
    for (size_t i = 0; i < fillings.size(); ++i) {
        const std::string tool = "tool" + std::to_string(fillings[i].first);
        const int f = fillings[i].second;
        const int cursorFrame = static_cast<int>(i) + 1;
        std::function<void()> before = i == 0 ? beforeFirst : nullptr;
        addFrameScript(f, [this, tool, before] {
            if (before) before();
            slideIn(tool);
        });
        addFrameScript(f + 1, [this, tool, cursorFrame, hintFrame] { fillingDrop(tool, cursorFrame, hintFrame); });
        addFrameScript(f + 2, [this, tool] { slideOut(tool); });
    }
}

void RollAssemblyPage::closingFrames(int from, double rollOutX) {
    addFrameScript(from, [this] {
        stop();
        playSparkleThen(1, [this] { okFun(); });
    });
    addFrameScript(from + 1, [this, rollOutX] { slideOut("juan", rollOutX); });
    addFrameScript(from + 2, [this] {
        stop();
        stepRoot();
    });
}

// Level 08.
void RollAssemblyPage::frames08() {
    const Plan p = planOf(RollMember::L08);
    const int lift1 = p.lifted[0].second, lift3 = p.lifted[1].second;
    liftFrames(lift1, 320, 1);
    // The frame before the rice waits for the film.
    riceFrames(p.riceFrom, p.scoopTarget, {170, -200});
    addFrameScript(p.riceFrom + 3, [this] {
        if (rt::Node* c = at("chanzi")) {
            c->x = 46;
            c->y = -125;
        }
        openSpatulaTaps(false, 4);
    });
    addFrameScript(lift3, [this] {
        closeSpatulaTaps();
        slideIn("tool3");
    });
    addFrameScript(lift3 + 1, [this] {
        Home h = toolLift("tool3", 270, 1);
        tool3_x = h.x;
        tool3_y = h.y;
    });
    fillingFrames(p.fillings, 1);
    addFrameScript(p.rollFrom, [this] {
        tapToRoll(false, [this] { play(); });
    });
    addFrameScript(kRollPause08, [this] {
        stop();
        rt::Node* roll = at("shousi");
        if (!roll) return;
        std::weak_ptr<rt::Node> w = roll->ptr();
        roll->addListener(rt::ev::MouseDown, this, kShousiKey, [this, w](rt::Event&) {
            if (auto n = w.lock()) n->removeListener(rt::ev::MouseDown, this, kShousiKey);
            hideTapCue();
            play();
        });
        showTapCue(*roll);
    });
    closingFrames(p.juanFrom, -1150);
}

// Level 07.
void RollAssemblyPage::frames07() {
    const Plan p = planOf(RollMember::L07);
    const int lift1 = p.lifted[0].second;
    liftFrames(lift1, 270, 0);
    riceFrames(p.riceFrom, p.scoopTarget, {170, -200});
    addFrameScript(p.spatulaToolFrom, [this] { slideIn("tool4", -200); });
    addFrameScript(p.spatulaToolFrom + 1, [this] {
        rt::Node* tool = at("tool4");
        if (!tool) return;
        std::weak_ptr<rt::Node> w = tool->ptr();
        showTapCue(*tool);
        tool->addListener(rt::ev::MouseDown, this, "spatulaTool", [this, w](rt::Event&) {
            auto t = w.lock();
            if (!t) return;
            t->removeListener(rt::ev::MouseDown, this, "spatulaTool");
            hideTapCue();
            t->visible = false;
            if (auto* c = as<rt::Clip>("chanzi")) {
                c->gotoAndStop(1);
                if (rt::Node* rice = at("mifan")) {
                    c->x = rice->x;
                    c->y = rice->y;
                }
            }
            hideHint(at("tip_drag"));
            okFun();
        });
    });
    addFrameScript(p.spatulaToolFrom + 2, [this] { openSpatulaTaps(true, 5); });
    // The filling's slide-in first ends the spatula taps.
    fillingFrames(p.fillings, 1, [this] { closeSpatulaTaps(); });
    addFrameScript(p.rollFrom, [this] {
        tapToRoll(false, [this] { play(); });
    });
    closingFrames(p.juanFrom, -1200);
}

// Level 02.
void RollAssemblyPage::frames02() {
    const Plan p = planOf(RollMember::L02);
    const int lift1 = p.lifted[0].second;
    liftFrames(lift1, 270, 0);
    riceFrames(p.riceFrom, p.scoopTarget, {218, -120});
    addFrameScript(p.riceFrom + 3, [this] {
        rt::Node* rice = at("mi");
        if (!rice) return;
        std::weak_ptr<rt::Node> w = rice->ptr();
        rice->addListener(rt::ev::Click, this, "miFun", [this, w](rt::Event&) {
            if (auto n = w.lock()) {
                n->removeListener(rt::ev::Click, this, "miFun");
                n->mouseEnabled = false;  // spread: it takes no more presses
            }
            hideTapCue();
            okFun();
        });
        showTapCue(*rice);
    });
    fillingFrames(p.fillings, 2);
    // The tap on the board comes on the frame before the roll shows.
    addFrameScript(p.rollFrom - 1, [this] {
        tapToRoll(true, [this] { okFun(); });
    });
    addFrameScript(p.rollFrom, [this] {
        rt::Node* roll = at("shousi");
        if (!roll) return;
        roll->alpha = 0;
        rt::TweenSpec t;
        t.seconds = 1;
        t.to.alpha = 1;
        t.ease = rt::Ease::QuadOut;
        t.owner = this;
        t.onComplete = [this] { playSparkleThen(2, [this] { stepRoot(); }); };
        rt::tweens().to(*roll, std::move(t));
    });
}

rt::NodePtr makeRollAssemblyPage(RollMember member) { return rt::make<RollAssemblyPage>(member); }

}  // namespace levels
