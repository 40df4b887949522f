/*
 * Plays timelines: a shared definition says which children exist on which frames, and a clip keeps
 * its own frame, actions and weak links to the children its tracks made. A change of frame goes
 * through showFrame, which first brings the children in line with the new frame and then runs the
 * waiting actions, so an action finds its frame's children in place. Gotos settle a waiting action
 * before they move. runWaitingActions walks a subtree for clips whose action still waits.
 */
#include "runtime/clip.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace rt {

// The layout becomes the first keyframe, so keys is not empty when applyKeys takes its front. The
// timeline grows to hold the span: a child over 5 to 20 turns a one-frame definition into 20
// frames.
ClipDef& ClipDef::place(const std::string& n, std::function<NodePtr()> mk, int from, int to, Keyframe at) {
    Track t;
    t.name = n;
    t.make = std::move(mk);
    t.from = from;
    t.to = to;
    at.frame = from;
    t.keys.push_back(at);
    tracks.push_back(std::move(t));
    if (to > totalFrames) totalFrames = to;
    return *this;
}

ClipDef& ClipDef::key(Keyframe k) {
    if (tracks.empty()) return *this;
    auto& keys = tracks.back().keys;
    keys.push_back(k);
    // applyKeys stops at the first key later than the frame, so the keys must be in order whatever
    // order they were added in.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    return *this;
}

ClipDef& ClipDef::hidden() {
    if (!tracks.empty()) tracks.back().visible = false;
    return *this;
}

namespace {
std::shared_ptr<const ClipDef> emptyDef() {
    static auto d = std::make_shared<const ClipDef>();
    return d;
}
}  // namespace

Clip::Clip() : Clip(emptyDef()) {}

// Frame 1's children are made here, but its action is left waiting, since actions are added after
// this constructor has run. A null definition is replaced, so def_ can be used without a check.
Clip::Clip(std::shared_ptr<const ClipDef> def) : def_(def ? std::move(def) : emptyDef()) {
    trackNodes_.resize(def_->tracks.size());
    syncTracks(0, true);
}

Clip::~Clip() = default;

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (auto& [l, f] : def_->labels) {
        // With labels at 1 and 10, frame 12 gives the one at 10. Of two labels on one frame the
        // first by name wins, as the comparison is strict.
        if (f <= frame_ && f > bestFrame) {
            best = l;
            bestFrame = f;
        }
    }
    return best;
}

int Clip::frameOf(const std::string& label) const {
    auto it = def_->labels.find(label);
    return it == def_->labels.end() ? 0 : it->second;
}

void Clip::settlePending() {
    // Off the stage nothing waits to run: a clip made and sent to a frame by code before it
    // is added runs the action of the frame it is sent to only.
    if (actionPending_ && onStage()) runPendingActions();
}

void Clip::gotoAndStop(int frame) {
    settlePending();
    // Set after settling, so the waiting action cannot override this goto, and before showFrame,
    // so the new frame's action still can.
    playing_ = false;
    showFrame(frame, false);
}

void Clip::gotoAndPlay(int frame) {
    settlePending();
    playing_ = true;
    showFrame(frame, false);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = frameOf(label);
    if (!f) {
        if (Runtime::exists()) debug(name + ": no frame label \"" + label + "\"");
        playing_ = false;
        return;
    }
    gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = frameOf(label);
    if (!f) {
        if (Runtime::exists()) debug(name + ": no frame label \"" + label + "\"");
        return;
    }
    gotoAndPlay(f);
}

void Clip::nextFrame() {
    // The waiting action may itself move the clip, so the end is tested after it has run.
    settlePending();
    if (frame_ >= totalFrames()) return;
    playing_ = false;
    showFrame(frame_ + 1, false);
}

void Clip::prevFrame() {
    settlePending();
    if (frame_ <= 1) return;
    playing_ = false;
    showFrame(frame_ - 1, false);
}

void Clip::restartFrame1() {
    // Settling while frame 1 is shown would run its action twice, here and again in showFrame.
    if (frame_ != 1) settlePending();  // a waiting frame 1 runs its action in the restart
    showFrame(1, true);
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) actions_[frame] = std::move(fn);
    else actions_.erase(frame);
}

void Clip::advanceTick() {
    if (!playing_ || disposed_) return;
    if (Runtime::exists() && shownInStep_ == clock().frame()) return;  // sent to a frame this step
    int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    // A clip of one frame wraps onto itself and has nothing to show.
    if (next == frame_) return;
    showFrame(next, false);
}

void Clip::showFrame(int frame, bool force) {
    if (disposed_) return;
    // Out-of-range frames go to the nearest end: 99 in a clip of 10 shows 10.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == frame_ && !force) return;
    int old = frame_;
    frame_ = frame;
    if (Runtime::exists()) shownInStep_ = clock().frame();
    syncTracks(old, force);
    actionPending_ = true;
    runPendingActions();
}

namespace {
int g_actionDepth = 0;      // frame actions under way, one inside another
uint64_t g_actionsRun = 0;  // frame actions started so far
constexpr int kMaxWaitingPasses = 64;

struct ActionDepth {
    ActionDepth() { ++g_actionDepth; }
    ~ActionDepth() { --g_actionDepth; }
};

void runWaitingBelow(Node& n);

void runWaitingIn(Node& n) {
    if (auto* clip = dynamic_cast<Clip*>(&n)) clip->runPendingActions();
    else runWaitingBelow(n);
}

void runWaitingBelow(Node& n) {
    auto* c = dynamic_cast<Container*>(&n);
    if (!c) return;
    // Actions may add, move or destroy siblings, so the walk uses a copy of the list and checks
    // again that a child still belongs here.
    auto kids = c->children();
    for (auto& k : kids) {
        if (!k->disposed() && k->parent() == c) runWaitingIn(*k);
    }
}
}  // namespace

void runWaitingActions(Node& root) {
    for (int pass = 0; pass < kMaxWaitingPasses; ++pass) {
        // A pass that starts no action ends the loop; otherwise a started action may have added
        // clips in a part already walked.
        const uint64_t before = g_actionsRun;
        runWaitingIn(root);
        if (g_actionsRun == before) return;
    }
    if (Runtime::exists())
        debug("frame actions keep adding clips with waiting actions; the rest wait for the next step");
}

void Clip::runPendingActions() {
    if (disposed_) return;
    // The action may drop the last outside reference to this clip.
    auto keep = shared_from_this();
    if (actionPending_) {
        // Cleared before the call, so a goto inside the action does not settle, and so run, the
        // same action again.
        actionPending_ = false;
        auto it = actions_.find(frame_);
        if (it != actions_.end()) {
            if (g_actionDepth >= kMaxNestedActions) {
                if (Runtime::exists())
                    debug(name + ": frame " + std::to_string(frame_) + " action not run: frame actions nested " +
                          std::to_string(g_actionDepth) + " deep (gotos that go again without end?)");
            } else {
                // A copy, because the action may replace or erase its own entry, or dispose the
                // clip and clear them all.
                auto fn = it->second;
                ActionDepth depth;
                ++g_actionsRun;
                fn();
            }
        }
        if (disposed_) return;
    }
    runWaitingBelow(*this);
}

void Clip::applyKeys(Node& n, const Track& t, int frame) const {
    const Keyframe* a = &t.keys.front();
    const Keyframe* b = nullptr;
    for (auto& k : t.keys) {
        if (k.frame <= frame) a = &k;
        else {
            b = &k;
            break;
        }
    }
    if (!b || b->frame == a->frame) {
        n.x = a->x;
        n.y = a->y;
        n.scaleX = a->scaleX;
        n.scaleY = a->scaleY;
        n.rotation = a->rotation;
        n.alpha = a->alpha;
        return;
    }
    // Keys at frames 1 and 11 with x 0 and 100 give, on frame 6, u = 5 / 10 and x = 50.
    double u = double(frame - a->frame) / double(b->frame - a->frame);
    auto lerp = [u](double p, double q) { return p + (q - p) * u; };
    n.x = lerp(a->x, b->x);
    n.y = lerp(a->y, b->y);
    n.scaleX = lerp(a->scaleX, b->scaleX);
    n.scaleY = lerp(a->scaleY, b->scaleY);
    n.rotation = lerp(a->rotation, b->rotation);
    n.alpha = lerp(a->alpha, b->alpha);
}

// A child lives on while the old and new frames are both in its span: over 5 to 10, going from 6
// to 8 keeps it, and from 12 to 5 makes a new one. One that code removed inside the span is not
// remade until the span is entered again or rebuilt.
void Clip::syncTracks(int oldFrame, bool rebuild) {
    const auto& tracks = def_->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& t = tracks[i];
        bool want = frame_ >= t.from && frame_ <= t.to;
        bool wasIn = oldFrame >= t.from && oldFrame <= t.to;
        NodePtr node = trackNodes_[i].lock();
        bool present = node && node->parent() == this && !node->disposed();
        if (node && (!want || rebuild || !wasIn)) {
            // Leaving the span (or a forced rebuild): the child goes for good, unless code has
            // taken it out of this clip (it is then code's to keep or end).
            if (node->parent() == this) node->destroy();
            trackNodes_[i].reset();
            node.reset();
        }
        if (want && !trackNodes_[i].lock() && (rebuild || !wasIn || oldFrame == 0)) {
            NodePtr n = t.make ? t.make() : make<Node>();
            if (!n) continue;
            n->name = t.name;
            applyKeys(*n, t, frame_);
            n->visible = t.visible;
            // Above the children of earlier tracks, below later tracks and code-added children.
            size_t at = 0;
            for (size_t j = 0; j < i; ++j) {
                if (auto prev = trackNodes_[j].lock()) {
                    if (auto idx = getChildIndex(prev.get())) at = std::max(at, *idx + 1);
                }
            }
            addChildAt(n, at);
            trackNodes_[i] = n;
        } else if (want && present && t.keys.size() > 1) {
            // A track with a single key is not laid out again, so changes that code made to its
            // child stay.
            applyKeys(*node, t, frame_);
        }
    }
}

void Clip::dispose() {
    Container::dispose();
    actions_.clear();
}

}  // namespace rt
