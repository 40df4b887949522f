/*
 * Gives the level pages their shared behaviour: drop tests, hints, tool drags, tap cues, slides,
 * the closing sparkle, the OK button and the scrolling icon strip. A drag starts with a press
 * listener on the tool; a mouse-up listener on the display root ends it, runs the drop test and
 * reports a hit or a miss to the page. Most successful actions end in okFun, which moves the
 * page's timeline on by one frame. Listeners are registered with the page as owner, many under
 * fixed keys, so that disarming can find them again. Callbacks hold nodes weakly and look them up
 * again when they run, because a frame step may have removed them.
 */
#include "levels/common/make_page.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <tuple>

#include "kit/design_canvas.h"
#include "kit/gesture_cue.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {
// Distinct keys let one node carry several press listeners of the same page and lose them one at a
// time.
constexpr const char* kToolKey = "toolPress";
constexpr const char* kStepKey = "okFun";
// The tap cue on the page: decoration (its name holds "instance", so a press never clicks).
constexpr const char* kTapCueName = "instanceTapCue";
// The step caption a tap cue shows in place of the page's own.
constexpr const char* kTapCaptionName = "instanceTapCaption";
constexpr const char* kTapRunKey = "tapRun";
constexpr const char* kOkKey = "okBtn";
constexpr const char* kStripKey = "strip";
}  // namespace

// The search begins at the parent, so a page passed in is not its own answer.
MakePage* enclosingPage(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* page = dynamic_cast<MakePage*>(p)) return page;
    return nullptr;
}

rt::Stage& displayRoot() { return rt::runtime().stage(); }

// ---------------------------------------------------------------- drop tests

bool overlapTest(const rt::Node& dragged, const rt::Node& target) {
    // Both boxes are taken in stage coordinates, so the two nodes may have different parents.
    const rt::Rect a = dragged.getBounds(nullptr), b = target.getBounds(nullptr);
    if (a.isEmpty() || b.isEmpty()) return false;
    // Touching edges count as a hit: a box ending at x 10 meets one that starts at x 10.
    return b.x <= a.right() && b.right() >= a.x && b.y <= a.bottom() && b.bottom() >= a.y;
}

// Tests the node's own position, not its bounds. Since y grows downward, a hit means lifted above
// the line: with threshold 400, y 399 passes and 400 does not. A node without a parent is a miss.
bool liftTest(const rt::Node& dragged, const rt::Node& page, double threshold) {
    const rt::Container* parent = dragged.parent();
    if (!parent) return false;
    double y = dragged.y;
    // The threshold is in page units, so a position inside a nested container is converted first.
    if (parent != &page) y = page.globalToLocal(parent->localToGlobal({dragged.x, dragged.y})).y;
    return y < threshold;
}

// The press must have begun on a numbered icon; INT_MAX leaves the number without a limit of its
// own.
bool pullTest(double pointerPageY, double threshold, const rt::Node* pressed, std::string_view iconPrefix) {
    if (!pressed || !itemNumber(pressed->name, iconPrefix, INT_MAX)) return false;
    return pointerPageY < threshold;
}

// ---------------------------------------------------------------- names and frames

std::optional<int> itemNumber(std::string_view name, std::string_view prefix, int maxNumber) {
    // The name must go on after the prefix. With prefix "icon" and maximum 20, "icon12" gives 12
    // and "icon07" gives 7, while "icon", "icon0", "icon21" and "icon1a" give nothing.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    // Nine digits reach 999999999 at most, which still fits an int.
    if (digits.size() > 9) return std::nullopt;
    long long n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > maxNumber) return std::nullopt;
    return static_cast<int>(n);
}

int clampFrame(const rt::Clip& clip, long long value) {
    // A total below 1 is raised to 1, because std::clamp needs its lower limit not to exceed the
    // upper one.
    long long total = std::max(1, clip.totalFrames());
    return static_cast<int>(std::clamp<long long>(value, 1, total));
}

void showFrame(rt::Clip& clip, long long value) {
    int f = clampFrame(clip, value);
    // A frame out of range is logged and the nearest one shown: frame 6 of a clip with four frames
    // shows frame 4.
    if (f != value)
        rt::debug("levels: frame " + std::to_string(value) + " of " + clip.name + " shown as " + std::to_string(f));
    clip.gotoAndStop(f);
}

// With its children closed to the mouse, a press inside a container names the container as target,
// which tests by name or by node rely on.
void makeWholePressTarget(rt::Node& node) {
    if (auto* c = dynamic_cast<rt::Container*>(&node)) c->mouseChildren = false;
}

// A cursor sits right under the pointer, so it must not take the mouse events meant for what lies
// beneath it.
void makeCursor(rt::Node& node) {
    node.mouseEnabled = false;
    makeWholePressTarget(node);
}

void followPointer(rt::Node& cursor) {
    makeCursor(cursor);
    if (rt::Container* parent = cursor.parent()) {
        // Placed at the pointer before the drag starts, so the cursor does not wait at its old
        // spot for the first mouse move.
        rt::Point p = parent->globalToLocal(rt::runtime().pointer().position());
        cursor.x = p.x;
        cursor.y = p.y;
    }
    cursor.startDrag(true);
}

// ---------------------------------------------------------------- hints

void showHint(rt::Node* hint, int fromFrame) {
    if (!hint) return;
    hint->visible = true;
    // A hint that is not a clip has no frames to play and is just made visible.
    if (auto* clip = dynamic_cast<rt::Clip*>(hint)) clip->gotoAndPlay(clampFrame(*clip, fromFrame));
}

void hideHint(rt::Node* hint) {
    if (hint) hint->visible = false;
}

namespace {

// Where a drag hint takes a tool (stage coordinates): high on what it shows (its contents
// `mc` when it has them), so that the hand leaves the tool's name below it in view.
rt::Point toolMiddle(rt::Node& tool) {
    rt::Node* from = &tool;
    if (auto* c = dynamic_cast<rt::Container*>(&tool))
        if (rt::Node* mc = c->getChildByName("mc")) from = mc;
    rt::Rect b = from->getBounds(nullptr);
    // Three tenths down from the top: bounds starting at y 500 with height 100 give y 530.
    return {b.x + b.width / 2, b.y + b.height * 0.3};
}

// How far inside the canvas's edges a cue's hand stays (design units).
constexpr double kHandMargin = 48;

// The design canvas less kHandMargin all round, in stage coordinates: the canvas is the
// module root's own space.
rt::Rect canvasOnStage(const MakePage& page) {
    // Climbs to the module root, or to the topmost parent when there is none. Converting two
    // opposite corners carries the root's offset and scale into the result.
    const rt::Node* root = &page;
    while (!root->isModuleRoot() && root->parent()) root = root->parent();
    const rt::Point tl = root->localToGlobal({kHandMargin, kHandMargin});
    const rt::Point br = root->localToGlobal({kit::kDesignWidth - kHandMargin, kit::kDesignHeight - kHandMargin});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

// A cue's hand comes in from where it stays whole on the canvas (a cue on a bottom strip
// presses from above or the side, off the card's label).
void fitHand(const MakePage& page, rt::Node* hint) {
    // Hints of other kinds are left where they stand.
    if (auto* cue = dynamic_cast<kit::GestureCue*>(hint)) cue->fitHand(canvasOnStage(page));
}

void aimAt(const MakePage& page, rt::Node* hint, rt::Point fromStage, rt::Point toStage) {
    auto* cue = dynamic_cast<kit::GestureCue*>(hint);
    if (!cue) return;
    // A cue takes its end points in its own coordinates, hence the conversion from the stage.
    cue->aim(cue->globalToLocal(fromStage), cue->globalToLocal(toStage));
    fitHand(page, cue);
}

// Aims a drag hint that is a glide cue from the tool to where the tool goes.
void aimDragHint(const MakePage& page, const DragOptions& o, rt::Node& tool) {
    // A hint with no goal keeps the aim it has. When both goals are given, the node in `toward`
    // wins over the point, which is in page coordinates.
    if (!o.hint || (!o.toward && !o.towardPoint)) return;
    rt::Point end = o.toward ? o.toward->getBounds(nullptr).center() : page.localToGlobal(*o.towardPoint);
    aimAt(page, o.hint, toolMiddle(tool), end);
}

}  // namespace

void MakePage::aimHint(rt::Node* hint, rt::Node& tool, rt::Point towardPage) const {
    aimAt(*this, hint, toolMiddle(tool), localToGlobal(towardPage));
}

void MakePage::aimHint(rt::Node* hint, rt::Point fromPage, rt::Point towardPage) const {
    aimAt(*this, hint, localToGlobal(fromPage), localToGlobal(towardPage));
}

// Gives a point in page coordinates within the part of the node that is on screen; `high` is the
// share of the height from the top. On a stage 1000 wide, a node from x -200 to 400 counts as 0 to
// 400, so its middle is 200 and not 100.
rt::Point MakePage::middleInView(const rt::Node& node, double high) const {
    rt::Rect b = node.getBounds(nullptr);
    const rt::Stage* s = stage();
    if (s) {
        rt::Rect screen{0, 0, double(s->stageWidth), double(s->stageHeight)};
        double l = std::max(b.x, screen.x), t = std::max(b.y, screen.y);
        double r = std::min(b.right(), screen.right()), bt = std::min(b.bottom(), screen.bottom());
        // A node wholly off the screen keeps its full bounds, so there is still a point to return.
        if (r > l && bt > t) b = {l, t, r - l, bt - t};
    }
    return globalToLocal({b.x + b.width / 2, b.y + b.height * high});
}

// ---------------------------------------------------------------- the page

namespace {

// The page's timeline with its step captions drawn last, above every other track: nothing the
// page places covers them. Their frames and everything else stay as they are.
std::shared_ptr<const rt::ClipDef> captionsOnTop(std::shared_ptr<const rt::ClipDef> def) {
    if (!def) return def;
    auto caption = [](const rt::Track& t) { return t.name.rfind("instanceTitle", 0) == 0; };
    const auto& tracks = def->tracks;
    auto firstCaption = std::find_if(tracks.begin(), tracks.end(), caption);
    // With no captions, or with them already at the end, the shared definition is used as it is
    // and no copy is made.
    if (firstCaption == tracks.end() || std::all_of(firstCaption, tracks.end(), caption)) return def;
    auto out = std::make_shared<rt::ClipDef>(*def);
    // Works on a copy, as the definition is const and may be shared. The stable partition keeps
    // the order within both groups: tracks a, instanceTitle1, b become a, b, instanceTitle1.
    std::stable_partition(out->tracks.begin(), out->tracks.end(), [&](const rt::Track& t) { return !caption(t); });
    return out;
}

}  // namespace

MakePage::MakePage(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(captionsOnTop(std::move(def))) {}

bool MakePage::isCaption(const rt::Node& n) {
    return n.name.rfind("instanceTitle", 0) == 0 || n.name == kTapCaptionName;
}

LevelRoot* MakePage::levelRoot() const { return dynamic_cast<LevelRoot*>(parent()); }

// A parent that is any kind of clip will do here, whereas sendSushiData needs a LevelRoot. The
// disposed check covers calls that arrive late, from a tween or a listener.
void MakePage::stepRoot() {
    if (disposed()) return;
    if (auto* clip = dynamic_cast<rt::Clip*>(parent())) clip->nextFrame();
    else rt::debug("levels: page " + name + " has no root to step");
}

void MakePage::sendSushiData() {
    if (disposed()) return;
    if (LevelRoot* root = levelRoot()) root->sendSushiData();
    else rt::debug("levels: page " + name + " has no level root to hand the sushi to");
}

void MakePage::okFun(rt::Node*) {
    if (disposed()) return;
    nextFrame();
}

// Without a child named "shan" nothing plays and `then` is not called. A second call before the
// sparkle ends replaces the waiting action.
void MakePage::playSparkleThen(int fromFrame, std::function<void()> then) {
    auto* s = as<rt::Clip>("shan");
    if (!s) return;
    afterSparkle_ = std::move(then);
    s->visible = true;
    s->addEventListener(kShanOver, this, &MakePage::sparkleOver);
    // From frame 1 or below the clip plays on from where it stands; a higher number jumps there
    // first.
    if (fromFrame <= 1) s->play();
    else s->gotoAndPlay(fromFrame);
}

void MakePage::sparkleOver(rt::Event&) {
    if (rt::Node* s = at("shan")) s->removeEventListener(kShanOver, this, &MakePage::sparkleOver);
    // Moved out and cleared before it runs, so the action can start another sparkle without losing
    // the new callback.
    auto then = std::move(afterSparkle_);
    afterSparkle_ = nullptr;
    if (then) then();
}

void MakePage::tweenChild(rt::Node* node, rt::TweenProps to, rt::Ease ease, std::function<void()> done) {
    if (!node) return;
    rt::TweenSpec t;
    t.seconds = 1;
    t.to = to;
    t.ease = ease;
    t.owner = this;
    t.onComplete = std::move(done);
    rt::tweens().to(*node, std::move(t));
}

void MakePage::slideBack(rt::Node* node, double offset) {
    if (!node) return;
    // The node must stand at its final place when this is called, for that x is taken as the goal.
    // Placed at 300 with offset 200, it jumps to 500 and glides back to 300.
    const double placed = node->x;
    node->x = placed + offset;
    rt::TweenProps to;
    to.x = placed;
    tweenChild(node, to, rt::Ease::QuadOut);
}

// Slides the node in to x within a second, overshooting a little, and then calls slideInDone,
// which by default steps the page.
void MakePage::wpMoveFun1(rt::Node& node, double x) {
    if (slide_.alphaOneOnIn) node.alpha = 1;
    rt::TweenSpec params;
    params.seconds = 1;
    params.to.x = x;
    params.ease = rt::Ease::BackOut;
    // Held weakly: if the node is gone when the tween completes, the step does not happen.
    std::weak_ptr<rt::Node> w = node.ptr();
    params.onComplete = [this, w] {
        if (auto n = w.lock()) slideInDone(*n);
    };
    params.owner = this;
    rt::tweens().to(node, std::move(params));
}

// The way out has no overshoot, may fade the node as it goes, and ends in slideOutDone.
void MakePage::wpMoveFun2(rt::Node& node, double x) {
    rt::TweenSpec params;
    params.seconds = 1;
    params.to.x = x;
    if (slide_.fadeOnOut) params.to.alpha = 0;
    params.ease = rt::Ease::QuadOut;
    std::weak_ptr<rt::Node> w = node.ptr();
    params.onComplete = [this, w] {
        if (auto n = w.lock()) slideOutDone(*n);
    };
    params.owner = this;
    rt::tweens().to(node, std::move(params));
}

void MakePage::slideInDone(rt::Node&) { okFun(); }
void MakePage::slideOutDone(rt::Node&) { okFun(); }

bool MakePage::startedOn(const rt::Event& e, const std::string& child) const {
    rt::Node* n = at(child);
    if (!e.target || !n) return false;
    auto* c = dynamic_cast<rt::Container*>(n);
    // A press on anything inside the child counts as a press on the child.
    return e.target == n || (c && c->contains(e.target));
}

// The listener stays after a press, so each press steps the page again until disarmStepOnPress or
// disarmTool removes it.
void MakePage::armStepOnPress(rt::Node& node) {
    node.addListener(rt::ev::MouseDown, this, kStepKey, [this](rt::Event&) { okFun(); });
    showTapCue(node);
}

void MakePage::disarmStepOnPress(rt::Node& node) {
    node.removeListener(rt::ev::MouseDown, this, kStepKey);
    // A cue that points at some other node is left showing.
    if (tapCueTarget_.lock().get() == &node) hideTapCue();
}

void MakePage::showTapCue(rt::Node& target, const kit::Words* caption, int lastFrame) {
    rt::Rect b = target.getBounds(this);
    placeTapCue({b.x + b.width / 2, b.y + b.height / 2}, caption, lastFrame);
    // Set after placeTapCue, which clears the target. From here on the cue follows the node and
    // goes away with it.
    tapCueTarget_ = target.ptr();
    tapCueHasTarget_ = true;
}

void MakePage::showTapCueAt(rt::Point pagePoint, const kit::Words* caption, int lastFrame) {
    placeTapCue(pagePoint, caption, lastFrame);
}

void MakePage::cueOkDue(const rt::Node& ok, double restY, const kit::Words& caption) {
    // Aimed at the resting height because the button may still be sliding towards it.
    showTapCueAt({ok.x, restY}, &caption);
}

void MakePage::placeTapCue(rt::Point at, const kit::Words* caption, int lastFrame) {
    // One cue at a time. Removing the old one first also brings back the captions it hid, before
    // this one hides them again.
    hideTapCue();
    auto cue = rt::make<rt::Container>();
    cue->name = kTapCueName;
    cue->mouseEnabled = false;
    cue->mouseChildren = false;
    auto hint = parts::tapHint();
    hint->x = at.x;
    hint->y = at.y;
    cue->addChild(hint);
    addChild(cue);
    // Done once the cue is on the page, since fitting works in stage coordinates and needs the
    // parents in place.
    fitHand(*this, hint.get());
    if (caption) {
        // The step's own caption stands in for the page's while the cue shows.
        for (size_t i = 0; i < numChildren(); ++i)
            if (rt::Node* c = getChildAt(i); c->name.rfind("instanceTitle", 0) == 0) c->visible = false;
        auto text = parts::stepCaptionNode(kit::Language::text(*caption), kTitleY);
        text->name = kTapCaptionName;
        addChild(text);
        tapCaption_ = text;
    }
    tapCue_ = cue;
    tapCueTarget_.reset();
    tapCueHasTarget_ = false;
    tapCueFrame_ = currentFrame();
    // The cue lives from the frame it was placed on to lastFrame, and at least through its own:
    // placed on frame 5, a lastFrame of 8 keeps it for 5 to 8, and one of 0 for 5 alone.
    tapCueLastFrame_ = std::max(tapCueFrame_, lastFrame);
    watchTapCue();
}

void MakePage::watchTapCue() {
    // One tick serves all cues of the page; it stays registered and returns at once while no cue
    // is showing.
    if (tapCueWatched_) return;
    tapCueWatched_ = true;
    rt::clock().addTick(this, [this] {
        if (!tapCue_.lock()) return;
        auto target = tapCueTarget_.lock();
        // The flag tells a cue that never had a target, and so stays at its point, from one whose
        // target has died, left the page or been hidden.
        bool targetGone = tapCueHasTarget_ && (!target || !contains(target.get()) || !target->visible);
        if (currentFrame() < tapCueFrame_ || currentFrame() > tapCueLastFrame_ || targetGone) {
            hideTapCue();
            return;
        }
        auto cue = std::dynamic_pointer_cast<rt::Container>(tapCue_.lock());
        if (target && cue && cue->numChildren() > 0) {
            // Measured in page coordinates, which fit the hint because its container is never
            // moved from the page's origin.
            rt::Rect b = target->getBounds(this);
            rt::Node* hint = cue->getChildAt(0);
            const double x = b.x + b.width / 2, y = b.y + b.height / 2;
            hint->x = x;
            hint->y = y;
        }
        // The hand is fitted to the canvas again whenever the cue moves on it (with its target
        // or with the page coming in).
        if (cue && cue->numChildren() > 0) {
            rt::Node* hint = cue->getChildAt(0);
            const rt::Point at = hint->localToGlobal({0, 0});
            if (at.x != tapCueStageAt_.x || at.y != tapCueStageAt_.y) {
                tapCueStageAt_ = at;
                fitHand(*this, hint);
            }
        }
    });
}

void MakePage::hideTapCue() {
    auto cue = tapCue_.lock();
    tapCue_.reset();
    tapCueTarget_.reset();
    // The parent is checked because the caption may already have been taken off the page.
    if (auto text = tapCaption_.lock(); text && text->parent() == this) removeChild(text.get());
    tapCaption_.reset();
    // With no cue alive the page's captions keep whatever visibility they have.
    if (!cue) return;
    if (cue->parent() == this) removeChild(cue.get());
    // The page's own captions show again (a captioned cue hid them).
    for (size_t i = 0; i < numChildren(); ++i)
        if (rt::Node* c = getChildAt(i); c->name.rfind("instanceTitle", 0) == 0) c->visible = true;
}

// Counts presses that pass the test and steps the page on each: with taps 3 the page moves three
// frames and `done` follows the third. The count belongs to the page, so arming another run sets
// it back to 0.
void MakePage::armTapRun(rt::Node& node, int taps, std::function<bool(rt::Event&)> test, std::function<void()> done) {
    tapRun_ = 0;
    if (taps <= 0) return;
    std::weak_ptr<rt::Node> w = node.ptr();
    node.addListener(rt::ev::MouseDown, this, kTapRunKey, [this, w, taps, test, done](rt::Event& e) {
        if (test && !test(e)) return;
        bool last = ++tapRun_ >= taps;
        if (last) {
            // Taken off before the step, so the final press ends the run whatever the next frame
            // does with the node.
            if (auto n = w.lock()) n->removeListener(rt::ev::MouseDown, this, kTapRunKey);
        }
        okFun();
        // The step can dispose of the page, in which case `done` is skipped.
        if (last && done && !disposed()) done();
    });
}

rt::Point MakePage::pointer() const { return globalToLocal(rt::runtime().pointer().position()); }

// `tool` is what was pressed and `dragged` what moves; they differ when a cursor stands in for the
// tool. A drag still running is ended first, without its finish being called.
void MakePage::beginDrag(rt::Node& tool, rt::Node& dragged, bool lockCenter, std::function<bool()> test,
                         std::function<void(bool hit)> finish) {
    endDrag();
    dragged_ = dragged.ptr();
    dragTool_ = tool.ptr();
    dragged.startDrag(lockCenter);
    // Listening on the display root catches a release anywhere, also one off the tool.
    dragKey_ = displayRoot().addListener(rt::ev::MouseUp, this, "", [this, test, finish](rt::Event&) {
        // The drag is closed before the test runs, so the node has come to rest and dragging() is
        // already false in `finish`.
        endDrag();
        bool hit = test && test();
        finish(hit);
    });
}

void MakePage::endDrag() {
    // An empty key means that no release is being waited for, so calling this without a drag does
    // no harm.
    if (!dragKey_.empty()) displayRoot().removeListener(rt::ev::MouseUp, this, dragKey_);
    dragKey_.clear();
    if (auto d = dragged_.lock()) d->stopDrag();
    dragged_.reset();
    dragTool_.reset();
}

Home MakePage::armToolDrag(rt::Node& tool, std::function<bool()> test, std::function<void()> onHit, DragOptions opts,
                           int hintFrame) {
    // Taken when arming, so the tool must already stand at its resting place: a miss sends it back
    // to this point, and the caller gets it too.
    Home home{tool.x, tool.y};
    aimDragHint(*this, opts, tool);
    fitHand(*this, opts.hint);
    showHint(opts.hint, hintFrame);
    std::weak_ptr<rt::Node> hint = opts.hint ? opts.hint->ptr() : nullptr;
    std::weak_ptr<rt::Node> w = tool.ptr();
    tool.addListener(rt::ev::MouseDown, this, kToolKey, [this, w, home, hint, test, onHit, opts](rt::Event&) {
        auto t = w.lock();
        // A second press is ignored while a drag is under way.
        if (!t || dragging()) return;
        if (opts.hintHide == HintHide::OnPress) hideHint(hint.lock().get());
        if (opts.onPress) opts.onPress();
        // onPress is the page's own code and may have disposed of the page.
        if (disposed()) return;
        beginDrag(*t, *t, false, test, [this, w, home, hint, onHit, opts](bool hit) {
            auto t = w.lock();
            if (!t) return;
            if (opts.hintHide == HintHide::OnRelease) hideHint(hint.lock().get());
            if (hit) {
                // Removed before onHit, so that onHit can arm the same tool again under the same
                // key. After a miss the listener stays and the tool can be tried again.
                t->removeListener(rt::ev::MouseDown, this, kToolKey);
                if (onHit) onHit();
            } else {
                t->x = home.x;
                t->y = home.y;
                if (opts.onMiss) opts.onMiss();
            }
        });
    });
    return home;
}

// The tool stays in place here and a cursor clip is dragged instead. The tool's "mc" contents are
// hidden during the drag, return on a miss and stay hidden on a hit.
void MakePage::armCursorDrag(rt::Container& tool, rt::Clip& cursor, int cursorFrame, std::function<bool()> test,
                             std::function<void()> onHit, DragOptions opts, int hintFrame) {
    makeCursor(cursor);
    aimDragHint(*this, opts, tool);
    fitHand(*this, opts.hint);
    showHint(opts.hint, hintFrame);
    std::weak_ptr<rt::Node> hint = opts.hint ? opts.hint->ptr() : nullptr;
    std::weak_ptr<rt::Node> w = tool.ptr();
    std::weak_ptr<rt::Node> wc = cursor.ptr();
    tool.addListener(rt::ev::MouseDown, this, kToolKey,
                     [this, w, wc, cursorFrame, hint, test, onHit, opts](rt::Event&) {
                         auto t = std::dynamic_pointer_cast<rt::Container>(w.lock());
                         auto c = std::dynamic_pointer_cast<rt::Clip>(wc.lock());
                         if (!t || !c || dragging()) return;
                         if (opts.hintHide == HintHide::OnPress) hideHint(hint.lock().get());
                         if (opts.onPress) opts.onPress();
                         if (disposed()) return;
                         if (rt::Node* mc = t->getChildByName("mc")) mc->visible = false;
                         // The frame is chosen at each press, so tools can share one cursor clip
                         // with a frame for each.
                         c->gotoAndStop(clampFrame(*c, cursorFrame));
                         followPointer(*c);
                         beginDrag(*t, *c, true, test, [this, w, wc, hint, onHit, opts](bool hit) {
                             auto t = std::dynamic_pointer_cast<rt::Container>(w.lock());
                             auto c = wc.lock();
                             if (!t) return;
                             if (opts.hintHide == HintHide::OnRelease) hideHint(hint.lock().get());
                             // The cursor is moved aside, not hidden. By now the drop test has
                             // already run, so it saw the cursor where it was released.
                             if (c) c->x = kCursorParkX;
                             if (hit) {
                                 t->removeListener(rt::ev::MouseDown, this, kToolKey);
                                 if (onHit) onHit();
                             } else {
                                 if (rt::Node* mc = t->getChildByName("mc")) mc->visible = true;
                                 if (opts.onMiss) opts.onMiss();
                             }
                         });
                     });
}

// Clears whichever of the three press listeners the tool has. A drag of this tool is cut short
// without its finish, so the tool is not sent home; a drag of another tool goes on.
void MakePage::disarmTool(rt::Node& tool) {
    tool.removeListener(rt::ev::MouseDown, this, kToolKey);
    tool.removeListener(rt::ev::MouseDown, this, kStepKey);
    tool.removeListener(rt::ev::MouseDown, this, kTapRunKey);
    if (dragTool_.lock().get() == &tool) endDrag();
}

// ---------------------------------------------------------------- OK button

void OkButton::attach(MakePage& page, rt::Node& button, OkSpec params) {
    // Must come first: it takes the listener off the old button, which page_ and button_ still
    // name at this point.
    disarm();
    page_ = &page;
    button_ = button.ptr();
    params_ = params;
    makeWholePressTarget(button);
}

void OkButton::park() {
    auto b = button_.lock();
    if (!b) return;
    // A slide still running would go on setting y and pull the button away from its parked place.
    rt::tweens().killTweensOf(*b);
    b->y = params_.parkY;
}

// Only makes the button answer; bringing it into view is left to show or showAsDue.
void OkButton::arm(std::function<void()> onConfirm) {
    auto b = button_.lock();
    if (!b || !page_) return;
    onConfirm_ = std::move(onConfirm);
    b->addListener(rt::ev::Click, page_, kOkKey, [this](rt::Event& e) { clicked(e); });
    armed_ = true;
}

void OkButton::disarm() {
    if (auto b = button_.lock(); b && page_) b->removeListener(rt::ev::Click, page_, kOkKey);
    armed_ = false;
}

void OkButton::show() {
    auto b = button_.lock();
    if (!b || !page_) return;
    rt::TweenSpec s;
    s.seconds = params_.seconds;
    s.to.y = params_.showY;
    s.ease = rt::Ease::BackOut;
    s.owner = page_;
    rt::tweens().to(*b, std::move(s));
}

void OkButton::showAsDue(const kit::Words& caption) {
    auto b = button_.lock();
    if (!b || !page_) return;
    show();
    page_->cueOkDue(*b, params_.showY, caption);
    // Remembers that the cue belongs to this button, so a click removes that cue and leaves alone
    // one the page put up by itself.
    cued_ = true;
}

// Removes the cue, sends the button back to returnY and then runs the confirm action, without
// waiting for the slide to end.
void OkButton::clicked(rt::Event&) {
    auto b = button_.lock();
    if (!b || !page_) return;
    if (cued_) {
        cued_ = false;
        page_->hideTapCue();
    }
    rt::TweenSpec s;
    s.seconds = params_.seconds;
    s.to.y = params_.returnY;
    s.ease = rt::Ease::BackOut;
    s.owner = page_;
    rt::tweens().to(*b, std::move(s));
    if (params_.sound) playEffect(*page_, kEffectClick);
    // Before the confirm action, so a listener that the action arms anew is not removed again.
    // With keepListener the button goes on answering clicks.
    if (!params_.keepListener) disarm();
    auto confirm = onConfirm_;  // the confirm action may re-arm the button
    if (confirm) confirm();
}

// ---------------------------------------------------------------- scrolling strip

void ScrollStrip::attach(MakePage& page, rt::Container& holder, rt::Container& icons, double bound) {
    // Cleans up with the old page and holder before they are replaced.
    disarm();
    page_ = &page;
    holder_ = std::static_pointer_cast<rt::Container>(holder.ptr());
    icons_ = std::static_pointer_cast<rt::Container>(icons.ptr());
    // The bound is the lowest x the icons may scroll to. A positive one, such as 120, becomes 0,
    // which leaves no room to scroll.
    bound_ = std::min(0.0, bound);
}

void ScrollStrip::arm(StripHandlers h) {
    auto holder = holder_.lock();
    auto icons = icons_.lock();
    if (!holder || !icons || !page_) return;
    h_ = std::move(h);
    // A press inside an icon then reports the icon itself, so handlers can go by its name.
    for (const auto& icon : icons->children()) makeWholePressTarget(*icon);
    holder->addListener(rt::ev::MouseDown, page_, kStripKey, [this](rt::Event& e) { pressed(e); });
}

// Also ends a scroll in progress, without calling onRelease.
void ScrollStrip::disarm() {
    if (!page_) return;
    if (auto holder = holder_.lock()) holder->removeListener(rt::ev::MouseDown, page_, kStripKey);
    if (!moveKey_.empty()) displayRoot().removeListener(rt::ev::MouseMove, page_, moveKey_);
    if (!upKey_.empty()) displayRoot().removeListener(rt::ev::MouseUp, page_, upKey_);
    moveKey_.clear();
    upKey_.clear();
    stopScrolling();
}

void ScrollStrip::stopScrolling() {
    if (scrolling_) {
        if (auto icons = icons_.lock()) icons->stopDrag();
    }
    scrolling_ = false;
}

rt::Node* ScrollStrip::iconOf(rt::Node* pressed) const {
    auto icons = icons_.lock();
    if (!icons) return nullptr;
    // Climbs from the pressed node to the direct child of the icon container. The container
    // itself, or anything outside it, gives nullptr.
    for (rt::Node* n = pressed; n; n = n->parent())
        if (n->parent() == icons.get()) return n;
    return nullptr;
}

rt::Node* ScrollStrip::iconInView(const std::function<bool(const rt::Node&)>& usable) const {
    auto holder = holder_.lock();
    auto icons = icons_.lock();
    if (!holder || !icons || !page_) return nullptr;
    rt::Rect view = holder->getBounds(nullptr);
    // The holder may reach past the screen, so its view is cut down to the part on the stage,
    // unless nothing would remain.
    if (const rt::Stage* s = page_->stage()) {
        const double l = std::max(view.x, 0.0), t = std::max(view.y, 0.0);
        const double r = std::min(view.right(), double(s->stageWidth));
        const double b = std::min(view.bottom(), double(s->stageHeight));
        if (r > l && b > t) view = {l, t, r - l, b - t};
    }
    constexpr double kSlack = 1;  // an edge on the screen's edge counts as in view
    const double middle = view.x + view.width / 2;
    rt::Node* best = nullptr;
    std::tuple<bool, bool, double> bestRank;
    for (const auto& icon : icons->children()) {
        const rt::Rect b = icon->getBounds(nullptr);
        const bool whole = b.x >= view.x - kSlack && b.right() <= view.right() + kSlack;
        const bool takes = !usable || usable(*icon);
        // The lowest rank wins, and false sorts before true: being whole in view counts first,
        // then being usable, then closeness to the middle. An unusable icon in full view therefore
        // beats a usable one that is cut off. A strip with icons always yields one of them.
        const auto rank = std::make_tuple(!whole, !takes, std::abs(b.x + b.width / 2 - middle));
        if (!best || rank < bestRank) {
            best = icon.get();
            bestRank = rank;
        }
    }
    return best;
}

void ScrollStrip::pressed(rt::Event& e) {
    auto icons = icons_.lock();
    // A filled upKey_ means that a press is still waiting for its release, so another is ignored.
    if (!icons || !page_ || !upKey_.empty()) return;
    pressed_ = e.target ? e.target->ptr() : nullptr;
    pressX_ = icons->x;
    scrolling_ = true;
    // The area has no height, so the icons move sideways only: a bound of -300 allows x from -300
    // to 0.
    icons->startDrag(false, rt::Rect{bound_, icons->y, -bound_, 0});
    moveKey_ = displayRoot().addListener(rt::ev::MouseMove, page_, "", [this](rt::Event& m) {
        if (h_.onMove) h_.onMove(m);
    });
    upKey_ = displayRoot().addListener(rt::ev::MouseUp, page_, "", [this](rt::Event&) {
        auto icons = icons_.lock();
        // Any change in x makes it a scroll, which lets the handler tell a plain tap on an icon
        // from a drag of the strip.
        bool scrolled = icons && icons->x != pressX_;
        stopScrolling();
        displayRoot().removeListener(rt::ev::MouseMove, page_, moveKey_);
        displayRoot().removeListener(rt::ev::MouseUp, page_, upKey_);
        moveKey_.clear();
        upKey_.clear();
        auto p = pressed_.lock();
        pressed_.reset();
        // Called last, when the listeners and the pressed node are cleared, so the handler may
        // disarm the strip. The node is null when it no longer exists.
        if (h_.onRelease) h_.onRelease(p.get(), scrolled);
    });
    if (h_.onPress) h_.onPress(e.target);
}

}  // namespace levels
