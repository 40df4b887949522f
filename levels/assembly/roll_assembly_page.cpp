#include "levels/assembly/roll_assembly_page.h"

#include <algorithm>

#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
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

constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kWorkX = 0, kWorkY = -250;
// The surface the rice lands on (mat, sheet or board) and the nori sheet of the second lift.
constexpr double kSurfaceW = 700, kSurfaceH = 420;
constexpr double kSheetW = 600, kSheetH = 340;
// The rice spread to the full, and the frames of the turn over of the second lift.
constexpr double kSpreadW = 520, kSpreadH = 280;
constexpr int kTurnFrames = 16;
// The sheet that comes on the lifted mat (the mat tool's sheet, at the mat's size).
constexpr double kMatSheetW = 616, kMatSheetH = 370;
// Listener keys: the removal inside a handler must use the same key, node and event type as the
// registration, or the press would fire again.
constexpr const char* kRollPressKey = "tapToRoll";
constexpr const char* kShousiKey = "shousiHandler";

// The fillings, as cut on the level's cutting page: cucumber, egg roll, crab stick.
const assembly_art::Fillings kFillings = {1, 2, 3};

// ---- art

// A roll with neither a sheet on the mat from the start nor a sheet of its own to lift is
// rolled in the sheet of nori that comes laid on the mat it lifts.
bool sheetOnLiftedMat(const RollMember& m) { return !m.noriOnMat && m.secondLift <= 0; }

// The surface that the rice lands on, 700 x 420 around its origin: the bamboo mat, a sheet of
// nori (laid on the mat that stands under the work area), or the mat with its sheet of nori
// on it, which lies there until the roll is rolled up in it (page frame `rolledFrom`).
rt::NodePtr riceSurface(bool nori, bool matSheet, int rolledFrom) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    if (nori) {
        art::wrapperSheet(c->graphics, 1, kSurfaceW, kSurfaceH, 12);
    } else if (matSheet) {
        c->addChild(rt::make<parts::PageFrameArt>(
            [rolledFrom](rt::Graphics& g, int frame) {
                art::bambooMat(g, kSurfaceW, kSurfaceH);
                if (frame < rolledFrom) art::wrapperSheet(g, 1, kMatSheetW, kMatSheetH, 10);
            },
            rt::Rect{-kSurfaceW / 2, -kSurfaceH / 2, kSurfaceW, kSurfaceH}));
    } else {
        art::bambooMat(c->graphics, kSurfaceW, kSurfaceH);
    }
    return c;
}

// The rice spread to the full, as the spreading leaves it.
void spreadRice(rt::Graphics& g) { art::riceBed(g, kSpreadW, kSpreadH, 30); }

// The turn over of the second lift, once its sheet lies on the rice: the sheet, seen from
// above, flattens to its edge, and the other side comes up, the rice on the sheet; it rests
// on that last frame.
rt::NodePtr turnOver() {
    auto d = std::make_shared<rt::ClipDef>();
    constexpr int half = kTurnFrames / 2;
    d->frames(kTurnFrames);
    d->place("instanceSheetUp",
             [] { return parts::deco([](rt::Graphics& g) { art::wrapperSheet(g, 1, kSheetW, kSheetH, 10); }); }, 1,
             half, {1, 0, 0, 1, 1, 0, 1});
    d->key({half, 0, 0, 1, 0.04, 0, 1});
    d->place("instanceRiceUp",
             [] {
                 return parts::deco([](rt::Graphics& g) {
                     art::wrapperSheet(g, 1, kSheetW, kSheetH, 10);
                     spreadRice(g);
                 });
             },
             half + 1, kTurnFrames, {half + 1, 0, 0, 1, 0.04, 0, 1});
    d->key({kTurnFrames, 0, 0, 1, 1, 0, 1});
    auto c = rt::make<rt::Clip>(d);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    std::weak_ptr<rt::Node> wc = c->ptr();
    c->addFrameScript(kTurnFrames, [wc] {
        if (auto n = std::dynamic_pointer_cast<rt::Clip>(wc.lock())) n->stop();
    });
    return c;
}

assembly_art::RollLook rollLook(const RollMember& m) {
    assembly_art::RollLook look;
    // The fillings laid, in the order they are laid.
    const size_t laid = std::min(m.fillings.size(), kFillings.size());
    look.fillings.assign(kFillings.begin(), kFillings.begin() + static_cast<std::ptrdiff_t>(laid));
    // A sheet on the mat stays in place under the rolling: the rolling draws the mat over it.
    if (m.noriOnMat) {
        look.matW = 760;
        look.matH = 480;
    }
    return look;
}

// The roll's width, and the height of the sheet it is rolled from: the sheet of the second
// lift, or the sheet over the whole mat.
double rollWidth(const RollMember& m) { return m.secondLift > 0 ? kSheetW : 680; }
double sheetHeight(const RollMember& m) { return m.secondLift > 0 ? kSheetH : 400; }

// The lifted tools (tool number, first frame) and where each lands: on the mat (true) or on
// the nori (false).
std::vector<std::pair<int, int>> liftedTools(const RollMember& m) {
    std::vector<std::pair<int, int>> t = {{1, 1}};
    if (m.secondLift > 0) t.push_back({3, m.secondLift});
    return t;
}
std::vector<std::pair<int, bool>> landings(const RollMember& m) {
    std::vector<std::pair<int, bool>> l = {{1, !m.noriOnMat}};
    if (m.secondLift > 0) l.push_back({m.secondLift, false});
    return l;
}

std::shared_ptr<const rt::ClipDef> pageDef(const RollMember& m) {
    const RollMember& p = m;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(p.frames);
    parts::addInputSurface(*def, p.frames);
    for (size_t i = 0; i < p.captions.size(); ++i)
        parts::stepCaption(*def, static_cast<int>(i) + 1, *p.captions[i].words, p.captions[i].from, p.captions[i].to);

    // The rice surface; a sheet of nori lies on the mat that stands there from the start.
    const bool nori = m.noriOnMat;
    if (nori)
        def->place("instanceMat", [] { return assembly_art::workMat(); }, 1, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    const bool matSheet = sheetOnLiftedMat(m);
    const int rolledFrom = p.rollFrom;
    def->place(p.scoopTarget, [nori, matSheet, rolledFrom] { return riceSurface(nori, matSheet, rolledFrom); },
               p.targetFrom, p.targetTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    if (m.secondLift > 0) {
        // The film spreads over the mat; when it ends it moves the page on.
        def->place("film",
                   [] {
                       auto d = std::make_shared<rt::ClipDef>();
                       d->frames(20);
                       d->place("instanceFilm",
                                [] { return parts::deco([](rt::Graphics& g) { art::clingFilm(g, 720, 440); }); }, 1, 20,
                                {1, 0, 0, 0.1, 1, 0, 1});
                       d->key({20, 0, 0, 1, 1, 0, 1});
                       auto c = rt::make<PourClip>(d);
                       c->mouseEnabled = false;
                       c->mouseChildren = false;
                       return c;
                   },
                   m.riceFrom - 1, m.riceFrom - 1, {1, kWorkX, kWorkY, 1, 1, 0, 1});
        // The sheet laid by the second lift lies on the rice; sheet and rice are turned over
        // together, so that the rice lies up on the sheet for the fillings and the rolling.
        def->place("instanceTurnOver", [] { return turnOver(); }, m.secondLift + 2, m.rollFrom,
                   {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // The rice being spread; spread by a tap, it takes the click.
    const bool tapped = m.spreading == RiceSpreading::TapOnRice;
    const int spreadFrom = p.mifanFrom;
    // Under a second sheet, the rice shows as the turn over shows it.
    const int riceTo = m.secondLift > 0 ? std::min(p.mifanTo, m.secondLift + 1) : p.mifanTo;
    def->place(p.riceName,
               [tapped, spreadFrom] {
                   auto c = rt::make<rt::Container>();
                   c->mouseEnabled = tapped;
                   c->mouseChildren = false;
                   c->graphics.noLine();
                   c->graphics.beginFill(0xFFFFFF, 0.0);
                   c->graphics.drawRect(-260, -150, 520, 300);
                   c->graphics.endFill();
                   c->addChild(rt::make<parts::PageFrameArt>(
                       [spreadFrom](rt::Graphics& g, int frame) {
                           double grow = std::clamp((frame - spreadFrom) / 5.0, 0.0, 1.0);
                           double w = 160 + (kSpreadW - 160) * grow, h = 100 + (kSpreadH - 100) * grow;
                           art::riceBed(g, w, h, 30);
                       },
                       rt::Rect{-260, -150, 520, 300}));
                   return c;
               },
               p.mifanFrom, riceTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    // The fillings: the target and what has been laid.
    if (!p.fillings.empty()) {
        int from = p.fillings.front().second, to = p.fillings.back().second + 2;
        def->place("mi1", [] { return assembly_art::fillingTarget(); }, from, to, {1, kWorkX, kWorkY, 1, 1, 0, 1});
        int i = 0;
        for (auto [tool, first] : p.fillings) {
            int look = kFillings[static_cast<size_t>(i % 3)];
            double dy = -30 + 30.0 * i;
            def->place("instanceLaid" + std::to_string(tool), [look] { return assembly_art::laidFilling(look); },
                       first + 2, p.rollFrom, {1, kWorkX, kWorkY + dy, 1, 1, 0, 1});
            ++i;
        }
    }
    // The roll; rolled over the sheet on the mat, only its rolling shows.
    if (!m.noriOnMat) {
        const int rollFrom = p.rollFrom, rollTo = p.rollTo;
        const auto look = rollLook(m);
        const double w = rollWidth(m), h0 = sheetHeight(m);
        def->place("shousi",
                   [rollFrom, rollTo, look, w, h0] {
                       auto c = rt::make<rt::Container>();
                       c->mouseChildren = false;
                       c->graphics.noLine();
                       c->graphics.beginFill(0xFFFFFF, 0.0);
                       c->graphics.drawRect(-360, -160, 720, 320);
                       c->graphics.endFill();
                       // A roll on one frame shows whole; otherwise it rolls up over its rolling frames.
                       c->addChild(rt::make<parts::PageFrameArt>(
                           [rollFrom, rollTo, look, w, h0](rt::Graphics& g, int frame) {
                               if (rollTo <= rollFrom) {
                                   assembly_art::drawRollLog(g, look, 680, 240);
                                   return;
                               }
                               double t = std::clamp((frame - rollFrom) / double(rollTo - rollFrom), 0.0, 1.0);
                               assembly_art::drawRolling(g, look, t, w, h0, 140);
                           },
                           rt::Rect{-360, -180, 720, 360}));
                       return c;
                   },
                   p.rollFrom, p.rollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    } else {
        int rollFrom = p.rollFrom;
        const double rolling = p.rollTo - p.rollFrom;
        const auto look = rollLook(m);
        const double w = rollWidth(m), h0 = sheetHeight(m);
        def->place("instanceRolling",
                   [rollFrom, rolling, look, w, h0] {
                       return rt::make<parts::PageFrameArt>(
                           [rollFrom, rolling, look, w, h0](rt::Graphics& g, int frame) {
                               double t = std::clamp((frame - rollFrom) / rolling, 0.0, 1.0);
                               assembly_art::drawRolling(g, look, t, w, h0, 140);
                           },
                           rt::Rect{-384, -244, 768, 488});
                   },
                   p.rollFrom + 1, p.rollTo, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    if (m.ending == RollEnding::RollUp) {
        const auto look = rollLook(m);
        const double w = rollWidth(m);
        def->place("juan",
                   [look, w] {
                       auto c = rt::make<rt::Container>();
                       c->mouseEnabled = false;
                       c->mouseChildren = false;
                       assembly_art::drawRollLog(c->graphics, look, w, 140);
                       return c;
                   },
                   p.juanFrom, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // Where a lifted tool lands, while it waits to be lifted.
    for (auto [first, mat] : landings(m)) {
        double w = mat ? kSurfaceW : kSheetW, h = mat ? kSurfaceH : kSheetH;
        def->place("instanceLanding" + std::to_string(first), [w, h] { return parts::landingMark(w, h); }, first,
                   first + 1, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    }
    // The tools, each over its frames.
    for (auto [tool, first] : liftedTools(m)) {
        const bool mat = tool == 1 && !m.noriOnMat;
        const bool sheet = sheetOnLiftedMat(m);
        def->place("tool" + std::to_string(tool),
                   [mat, sheet] { return mat ? assembly_art::matTool(360, 160, sheet) : assembly_art::noriTool(); },
                   first, first + 1, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    }
    def->place("tool2", [] { return assembly_art::riceTool(); }, p.riceFrom, p.riceFrom + 2,
               {1, kToolStartX, kToolY, 1, 1, 0, 1});
    if (m.spreading == RiceSpreading::SpatulaTool) {
        const int from = m.riceFrom + 3;
        def->place("tool4", [] { return assembly_art::spatulaTool(); }, from, from + 1,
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
    def->place("cai_mouse", [] { return assembly_art::fillingCursor(kFillings); }, 1, p.frames,
               {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    if (!tapped)
        def->place("chanzi", [] { return assembly_art::spatula(true); }, 1, p.frames,
                   {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, p.frames, {1, 0, 330, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, p.frames, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// ---------------------------------------------------------------- the page

RollAssemblyPage::RollAssemblyPage(RollMember member) : MakePage(pageDef(member)), member_(std::move(member)) {
    const RollMember& m = member_;
    liftFrames(1, m.liftLine, m.liftHintFrame);
    riceFrames(m.riceFrom, m.scoopTarget, m.scoopSpot);
    spreadingFrames();
    secondLiftFrames();
    // The spatula's taps end with the next tool's slide-in: the second lift's, or else the
    // first filling's.
    const bool closeBeforeFillings = m.spreading != RiceSpreading::TapOnRice && m.secondLift <= 0;
    fillingFrames(
        m.fillings, m.fillingHintFrame,
        closeBeforeFillings ? std::function<void()>([this] { closeSpatulaTaps(); }) : std::function<void()>());
    endingFrames();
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
    // Clicks on the display root arrive whether or not this page is on screen, so those made while
    // it is hidden are dropped here.
    if (!parts::shownOnScreen(*this)) return;
    auto* spat = as<rt::Clip>("chanzi");
    if (!spat) return;
    rt::Point p = pointer();
    // The spatula must be moved before the overlap test, which judges its new place. A miss leaves
    // it where the click fell and steps nothing.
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
    armCursorDrag(
        *t, *cursor, cursorFrame, parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, hintFrame);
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

// The first frame stops the timeline and slides the tool in; the second arms the lift. `line` is
// the page y that the release is measured against: 320 on level 08, 270 on the other two.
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

// One frame each for arriving, scooping and leaving. The drop is armed before the hint is shown,
// and the scoop clip's stop frame, not the release, takes the page on.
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
    // The position in the list gives the cursor frame: the first filling uses frame 1, the second
    // 2, the third 3. Tool names are captured by value because the scripts run long after this
    // loop has ended.
    for (size_t i = 0; i < fillings.size(); ++i) {
        const std::string tool = "tool" + std::to_string(fillings[i].first);
        const int f = fillings[i].second;
        const int cursorFrame = static_cast<int>(i) + 1;
        // Only the first filling carries the extra step, and it runs before that tool slides in.
        // Later fillings get an empty function, which the script checks before calling.
        std::function<void()> before = i == 0 ? beforeFirst : nullptr;
        addFrameScript(f, [this, tool, before] {
            if (before) before();
            slideIn(tool);
        });
        addFrameScript(f + 1, [this, tool, cursorFrame, hintFrame] { fillingDrop(tool, cursorFrame, hintFrame); });
        addFrameScript(f + 2, [this, tool] { slideOut(tool); });
    }
}

// The stop is needed because the timeline arrives here playing, after the tap to roll. On level 08
// frame 78 holds for the sparkle, 79 slides the roll out, and 80 stops again and hands over to the
// level root.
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

// From frame riceFrom + 3, once the rice lies on the surface.
void RollAssemblyPage::spreadingFrames() {
    const int from = member_.riceFrom + 3;
    const int taps = member_.spatulaTaps;
    switch (member_.spreading) {
        case RiceSpreading::TapOnRice:
            addFrameScript(from, [this] {
                rt::Node* rice = at(member_.riceName);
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
            break;
        case RiceSpreading::SpatulaTaps:
            addFrameScript(from, [this, taps] {
                if (rt::Node* c = at("chanzi")) {
                    c->x = member_.spatulaStart.x;
                    c->y = member_.spatulaStart.y;
                }
                openSpatulaTaps(false, taps);
            });
            break;
        case RiceSpreading::SpatulaTool:
            addFrameScript(from, [this] { slideIn("tool4", -200); });
            addFrameScript(from + 1, [this] {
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
            addFrameScript(from + 2, [this, taps] { openSpatulaTaps(true, taps); });
            break;
    }
}

void RollAssemblyPage::secondLiftFrames() {
    const int from = member_.secondLift;
    if (from <= 0) return;
    const double line = member_.secondLiftLine;
    addFrameScript(from, [this] {
        closeSpatulaTaps();
        slideIn("tool3");
    });
    addFrameScript(from + 1, [this, line] {
        Home h = toolLift("tool3", line, 1);
        tool3_x = h.x;
        tool3_y = h.y;
    });
}

void RollAssemblyPage::endingFrames() {
    const RollMember& m = member_;
    if (m.ending == RollEnding::FadeIn) {
        // The tap comes on the frame before the roll shows.
        addFrameScript(m.rollFrom - 1, [this] { tapToRoll(true, [this] { okFun(); }); });
        addFrameScript(m.rollFrom, [this] {
            rt::Node* roll = at("shousi");
            if (!roll) return;
            roll->alpha = 0;
            rt::TweenProps in;
            in.alpha = 1;
            tweenChild(roll, in, rt::Ease::QuadOut, [this] { playSparkleThen(2, [this] { stepRoot(); }); });
        });
        return;
    }
    addFrameScript(m.rollFrom, [this] { tapToRoll(false, [this] { play(); }); });
    if (m.rollPause > 0) {
        addFrameScript(m.rollPause, [this] {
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
    }
    closingFrames(m.juanFrom, m.juanOutX);
}

rt::NodePtr makeRollAssemblyPage(RollMember member) { return rt::make<RollAssemblyPage>(member); }

}  // namespace levels
