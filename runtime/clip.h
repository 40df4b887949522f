#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/node.h"

namespace rt {

// A keyed layout of a timeline child on one frame; values between keyframes are interpolated.
struct Keyframe {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// A named child placed by the timeline over frames [from, to].
struct Track {
    std::string name;
    std::function<NodePtr()> make;
    int from = 1, to = 1;
    std::vector<Keyframe> keys;  // sorted by frame; at least one
    bool visible = true;
};

// The timeline of a clip symbol: frames, labels and child tracks. Shared by its instances.
struct ClipDef {
    int totalFrames = 1;
    std::map<std::string, int> labels;
    std::vector<Track> tracks;

    // Building in code.
    ClipDef& frames(int n) {
        totalFrames = n;
        return *this;
    }
    ClipDef& label(const std::string& l, int frame) {
        labels[l] = frame;
        return *this;
    }
    // A child over [from, to] at a fixed layout.
    ClipDef& place(const std::string& name, std::function<NodePtr()> make, int from, int to, Keyframe at = {});
    // Adds a keyframe to the last placed track (motion between keyframes).
    ClipDef& key(Keyframe k);
    // The child shows hidden when it enters.
    ClipDef& hidden();
};

// A timeline-driven node: numbered frames from 1, labels, play and stop, frame actions, and
// children created and removed by its tracks.
//
// Frame actions run each time their frame is shown, the clip's own before those of the
// children that the frame creates. Showing the frame already shown runs nothing.
//
// Gotos (gotoAndStop, gotoAndPlay, nextFrame, prevFrame) show their frame and run its action
// at once, with two rules that keep every shown frame's action run exactly once and in order:
//  - a clip on the stage whose shown frame still waits for its action (new on the stage, or
//    just made by its parent's frame) runs that action first, then goes;
//  - a goto counts as the clip's frame of the step: a playing clip that code sent to a frame
//    during a step does not also advance in that step's timelines, it plays on from the
//    next step.
// Frame actions that go to frames whose actions go again nest; past kMaxNestedActions the
// next action is dropped with a debug line, so that a loop of gotos cannot hang the game.
// A clip with no frames behaves as a clip of one.
class Clip : public Container {
public:
    Clip();
    explicit Clip(std::shared_ptr<const ClipDef> def);
    ~Clip() override;
    const char* className() const override { return "Clip"; }

    int currentFrame() const { return frame_; }
    int totalFrames() const { return std::max(1, def_->totalFrames); }
    std::string currentLabel() const;             // the label of the latest labelled frame at or before the current one
    int frameOf(const std::string& label) const;  // 0 when missing
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    // One-frame steps: show the next (previous) frame and stop; at the end nothing changes.
    void nextFrame();
    void prevFrame();
    // Re-enters frame 1 even when it is shown: the timeline's children are made afresh and
    // frame 1's action runs again.
    void restartFrame1();

    // Frame actions of this instance (set by the clip's class in its constructor).
    void addFrameScript(int frame, std::function<void()> fn);

    const ClipDef& def() const { return *def_; }

    static constexpr int kMaxNestedActions = 64;

    // Runtime use: advance one tick when playing (once a step, see above); run the actions
    // that wait, this clip's and then those below it.
    void advanceTick();
    void runPendingActions();
    bool hasPendingAction() const { return actionPending_; }

    void dispose() override;

protected:
    void showFrame(int frame, bool force);
    void settlePending();
    void syncTracks(int oldFrame, bool rebuild);
    void applyKeys(Node& n, const Track& t, int frame) const;

    std::shared_ptr<const ClipDef> def_;
    int frame_ = 1;
    bool playing_ = true;
    bool actionPending_ = true;
    uint64_t shownInStep_ = 0;  // the clock frame of the last frame change, 0 before any
    std::map<int, std::function<void()>> actions_;
    std::vector<std::weak_ptr<Node>> trackNodes_;  // by track index
};

// Runs the waiting frame actions in a subtree, parents first, again and again until none is
// left (actions may add clips whose frames wait in turn). Bounded: a chain of new clips that
// never ends stops with a debug line.
void runWaitingActions(Node& root);

}  // namespace rt
