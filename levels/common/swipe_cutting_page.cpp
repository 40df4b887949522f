/*
 * Runs a page on which ingredients slide in one after another, take six cuts each and slide out.
 * The chain is caiIn, slideInDone, readyHanlder, then swipes through downHandler, upHandler and
 * cutSuccHandler to moveEnd, and after the sixth cut caiOut, slideOutDone and outFun, which brings
 * in the next ingredient or ends the page. `caiNum` names the ingredient at work and `cutTimes`
 * counts its finished cuts. `canCut` closes at each successful cut and after the sixth stays
 * closed until the next ingredient has arrived. cutLine and playTrail also serve the
 * single-ingredient clip.
 */
#include "levels/common/swipe_cutting_page.h"

#include <cmath>

#include "kit/gesture_cue.h"
#include "kit/sound_manager.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kWaitX = 1200;
constexpr double kCaiY = -250;

// The page cuts the first three ingredient looks, one after the other.
constexpr int kPageLooks = 3;

std::shared_ptr<const rt::ClipDef> ingredientDef(int k, double pictureX) {
    auto def = std::make_shared<rt::ClipDef>();
    // Wraps k into looks 1 ... 3: k = 4 gives 3 % 3 + 1 = 1, and k = 0 gives (-1 + 3) % 3 + 1 = 3.
    const IngredientLook look = ingredientLook(((k - 1) % kPageLooks + kPageLooks) % kPageLooks + 1);
    def->place("cai",
               [look] {
                   auto c = rt::make<rt::Container>();
                   c->mouseEnabled = false;
                   c->mouseChildren = false;
                   drawIngredient(c->graphics, look);
                   return c;
               },
               1, 1, {1, pictureX, 0, 1, 1, 0, 1});
    def->place("instanceLabel", [look] { return ingredientName(look); }, 1, 1, {1, pictureX, 0, 1, 1, 0, 1});
    return def;
}

class IngredientClip : public rt::Clip {
public:
    IngredientClip(int k, double pictureX) : rt::Clip(ingredientDef(k, pictureX)) {
        mouseEnabled = false;
        mouseChildren = false;
    }
    const char* className() const override { return "IngredientClip"; }
};

std::shared_ptr<const rt::ClipDef> pageDef(const SwipeCuttingMember& m) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    parts::addInputSurface(*def, 1);
    parts::stepCaption(*def, 1, texts::kCutSix, 1, 1);
    def->place("instanceBoard", [] { return parts::cuttingBoard(); }, 1, 1, {1, 0, kCaiY, 1, 1, 0, 1});
    // Each picture stands at page x 0 once its clip has reached the slide-in target.
    for (int k = 1; k <= m.ingredients; ++k) {
        // With an inX of -300 the picture sits at 300 inside its clip: at page x 1500 while
        // waiting, and at -300 + 300 = 0 after the slide.
        double pictureX = -m.inX;
        def->place("cai" + std::to_string(k), [k, pictureX] { return rt::make<IngredientClip>(k, pictureX); }, 1, 1,
                   {1, kWaitX, kCaiY, 1, 1, 0, 1});
    }
    def->place(
        "aline",
        [] {
            auto c = rt::make<rt::Container>();
            c->mouseEnabled = false;
            c->mouseChildren = false;
            c->graphics.lineStyle(10, 0xFFFFFF, 0.9);
            c->graphics.moveTo(0, -160);
            c->graphics.lineTo(0, 160);
            c->graphics.noLine();
            return c;
        },
        1, 1);
    def->place("handView", [] { return parts::cutHint(); }, 1, 1, {1, 0, kCaiY + 40, 1, 1, 0, 1});
    // The stroke cue of every other cut still due.
    def->place("instanceCutCue", [] { return parts::cutHint(); }, 1, 1, {1, 0, 0, 1, 1, 0, 1}).hidden();
    // The page waits for nothing its sparkle does; a big sparkle's "shanOver" has no listener
    // here (a small one would step this one-frame page, which changes nothing either).
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, kCaiY, 1, 1, 0, 1});
    return def;
}

}  // namespace

SwipeCuttingPage::SwipeCuttingPage(SwipeCuttingMember member) : MakePage(pageDef(member)), member_(member) {
    addFrameScript(1, [this] { frame1(); });
}

void SwipeCuttingPage::frame1() {
    stop();
    if (rt::Node* hand = at("handView")) hand->visible = false;
    caiNum = 1;
    cutTimes = 0;
    // The slide may start before the cutter exists, as swipes are listened for only once it has
    // ended.
    caiIn();
    if (rt::Node* trail = at("aline")) trail->visible = false;
    auto piece = [this](int k) -> kit::CutItemPtr {
        auto* clip = dynamic_cast<rt::Container*>(at("cai" + std::to_string(k)));
        if (!clip) return nullptr;
        auto view = std::dynamic_pointer_cast<rt::Container>(
            clip->getChildByName("cai") ? clip->getChildByName("cai")->ptr() : nullptr);
        return view ? kit::CutItem::parseItem(view) : nullptr;
    };
    cuto1 = piece(1);
    cuto2 = piece(2);
    cuto3 = member_.ingredients >= 3 ? piece(3) : nullptr;
    contro = std::make_unique<kit::ExCutterController>();
    contro->addEventListener(kit::ExCutterController::CUTTER, this, &SwipeCuttingPage::cutSuccHandler);
    // The pieces go into one cutter up front, those still waiting at the side included; a null one
    // is skipped.
    for (auto& c : {cuto1, cuto2, cuto3})
        if (c) contro->addItem(c);
    canCut = true;
}

void SwipeCuttingPage::caiIn() {
    if (rt::Node* c = at("cai" + std::to_string(caiNum))) wpMoveFun1(*c, member_.inX);
}

void SwipeCuttingPage::caiOut() {
    if (rt::Node* c = at("cai" + std::to_string(caiNum))) wpMoveFun2(*c, member_.outX);
}

void SwipeCuttingPage::slideInDone(rt::Node&) { readyHanlder(); }
void SwipeCuttingPage::slideOutDone(rt::Node&) { outFun(); }

void SwipeCuttingPage::readyHanlder() {
    canCut = true;
    cutTimes = 0;
    // Only the first arrival attaches the listeners, which then serve the later ingredients until
    // outFun removes them. It also shows the hand hint, while later arrivals get the stroke cue.
    if (caiNum == 1) {
        displayRoot().addEventListener(rt::ev::MouseDown, this, &SwipeCuttingPage::downHandler);
        displayRoot().addEventListener(rt::ev::MouseUp, this, &SwipeCuttingPage::upHandler);
        listening_ = true;
        showHint(at("handView"), 1);
    } else {
        showCutCue();
    }
}

void SwipeCuttingPage::showCutCue() {
    rt::Node* cue = at("instanceCutCue");
    rt::Node* clip = at("cai" + std::to_string(caiNum));
    if (!cue || !clip || !contro) return;
    if (!parts::aimNextCut(*cue, contro->items(), *clip)) return;
    // Still: a moving hand over the cut pieces would have them drawn again on every frame.
    cue->visible = true;
    if (auto* c = dynamic_cast<rt::Clip*>(cue)) c->gotoAndStop(kit::GestureCue::kPressedFrame);
}

void SwipeCuttingPage::outFun() {
    if (caiNum < static_cast<unsigned>(member_.ingredients)) {
        ++caiNum;
        caiIn();
        return;
    }
    // The listeners sit on the display root, not on this page, so they are removed before the
    // level steps on.
    displayRoot().removeEventListener(rt::ev::MouseDown, this, &SwipeCuttingPage::downHandler);
    displayRoot().removeEventListener(rt::ev::MouseUp, this, &SwipeCuttingPage::upHandler);
    listening_ = false;
    if (contro) {
        contro->removeEventListener(kit::ExCutterController::CUTTER, this, &SwipeCuttingPage::cutSuccHandler);
        contro->destroy();
    }
    stepRoot();
}

void SwipeCuttingPage::downHandler(rt::Event&) {
    if (!canCut || !parts::shownOnScreen(*this)) return;
    point1 = pointer();
}

// The ends are pushed outwards by kPush in x and by kPush times the slope in y, which keeps the
// line's direction: (0, 0) to (100, 50) has k = 0.5 and becomes (-kPush, -kPush / 2) to (100 +
// kPush, 50 + kPush / 2). An empty result means there is nothing to cut along: both points equal,
// or a coordinate that is not finite.
std::optional<std::pair<rt::Point, rt::Point>> SwipeCuttingPage::cutLine(rt::Point a, rt::Point b) {
    auto finite = [](rt::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!finite(a) || !finite(b) || a == b) return std::nullopt;
    if (a.x == b.x) {
        // Vertical: lengthened along y.
        double s = a.y < b.y ? 1 : -1;
        a.y -= s * kPush;
        b.y += s * kPush;
    } else {
        double k = (b.y - a.y) / (b.x - a.x);
        if (a.x < b.x) {
            a = {a.x - kPush, a.y - kPush * k};
            b = {b.x + kPush, b.y + kPush * k};
        } else {
            // A swipe to the left has its start on the right, so the signs swap and the line still
            // grows rather than shrinks.
            a = {a.x + kPush, a.y + kPush * k};
            b = {b.x - kPush, b.y - kPush * k};
        }
    }
    // A nearly vertical swipe has a huge slope, and the push can overflow to infinity.
    if (!finite(a) || !finite(b)) return std::nullopt;
    return std::make_pair(a, b);
}

void SwipeCuttingPage::playTrail(rt::Node& trail, rt::Point a, rt::Point b, double seconds, const rt::Owner* owner,
                                 std::function<void()> done) {
    // The trail is drawn upright, hence the 90 added below: a swipe to the right has angle 0 and
    // turns the trail by 90 to lie flat, one straight down has angle 90 and the half turn leaves
    // it upright.
    double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
    trail.visible = true;
    trail.rotation = angle + 90;
    trail.x = a.x;
    trail.y = a.y;
    rt::TweenSpec s;
    s.seconds = seconds;
    s.to.x = b.x;
    s.to.y = b.y;
    s.ease = rt::Ease::QuadOut;
    s.owner = owner;
    s.onComplete = std::move(done);
    rt::tweens().to(trail, std::move(s));
}

void SwipeCuttingPage::upHandler(rt::Event&) {
    if (!canCut || !parts::shownOnScreen(*this)) return;
    point2 = pointer();
    if (!point1 || !point2 || !contro) return;
    auto line = cutLine(localToGlobal(*point1), localToGlobal(*point2));
    if (!line) return;
    contro->doCut(line->first, line->second);
}

void SwipeCuttingPage::cutSuccHandler(rt::Event&) {
    canCut = false;
    kit::SoundManager::GetInstance(*this).playEffectSound(8);
    if (rt::Node* trail = at("aline"); trail && point1 && point2) {
        playTrail(*trail, *point1, *point2, kTrailSeconds, this, [this] { moveEnd(); });
    } else {
        moveEnd();
    }
    hideHint(at("handView"));
    hideHint(at("instanceCutCue"));
}

void SwipeCuttingPage::moveEnd() {
    if (rt::Node* trail = at("aline")) trail->visible = false;
    // Here `cutTimes` still counts the earlier cuts alone: the fifth cut arrives with 4 and raises
    // it to 5, the sixth arrives with 5 >= 6 - 1 and takes this branch.
    if (cutTimes >= kValidCuts - 1) {
        // The sixth valid cut: sparkle, pause, then the ingredient leaves.
        canCut = false;
        if (auto* s = dynamic_cast<rt::Clip*>(at("shan"))) s->play();
        // The clock, not the sparkle, drives the exit, so the ingredient leaves even when `shan`
        // is not there.
        rt::clock().delay(this, kPauseMs, [this] { caiOut(); });
        return;
    }
    canCut = true;
    ++cutTimes;
    showCutCue();
}

rt::NodePtr makeSwipeCuttingPage(SwipeCuttingMember member) { return rt::make<SwipeCuttingPage>(member); }

}  // namespace levels
