#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/language.h"
#include "levels/common/placement.h"
#include "runtime/clip.h"
#include "runtime/tween.h"

// The make-page toolkit: the page clip with its one-frame steps, the slides, tool and
// cursor drags with their drop tests, the OK button, hints, the scrolling strip and the
// reading of item numbers from instance names.
//
// Lifetime: everything a page arms (listeners on its own nodes and on the display root,
// tweens, delays, ticks) is registered with the page as its owner. A page that leaves its
// level root is disposed by the root's timeline, and with it all of that ends; the helpers
// here call the page's own continuation last and touch nothing after it, so a step that
// removes the page leaves no code running on it.

namespace levels {

class LevelRoot;
class MakePage;

// The nearest make page that contains `from` (not `from` itself); nullptr when none.
MakePage* enclosingPage(const rt::Node& from);

// The display root: the outermost node, where gestures that may end anywhere are heard.
rt::Stage& displayRoot();

// ---------------------------------------------------------------- drop tests
// Bounding boxes of the two nodes, in display-root coordinates, overlap or touch (an edge on
// an edge counts). Drawn shapes are not tested; a node without bounds meets nothing.
bool overlapTest(const rt::Node& dragged, const rt::Node& target);
// The node's y in the page's coordinates is less than the threshold (a release exactly on
// the line misses).
bool liftTest(const rt::Node& dragged, const rt::Node& page, double threshold);
// The pointer's y in the page's coordinates is less than the threshold while the pressed
// node is a strip icon of the given prefix.
bool pullTest(double pointerPageY, double threshold, const rt::Node* pressed, std::string_view iconPrefix);

// ---------------------------------------------------------------- names and frames
// The item number N of a name that is exactly `prefix` followed by decimal digits, with
// 1 <= N <= maxNumber; nothing for any other name ("p", "p0", "p-1", "p2x", "px2", a
// number out of range or too long to read).
std::optional<int> itemNumber(std::string_view name, std::string_view prefix, int maxNumber);
// A value used as a frame number, clamped into the clip's frames 1 ... totalFrames.
int clampFrame(const rt::Clip& clip, long long value);
// Shows the clamped frame and stops there.
void showFrame(rt::Clip& clip, long long value);

// Makes a node take presses as a whole: its children take no pointer input.
void makeWholePressTarget(rt::Node& node);
// Makes a cursor clip take no pointer input at all, so that presses reach what lies beneath.
void makeCursor(rt::Node& node);

// Puts a cursor at the pointer and has it follow the pointer (its origin on the pointer)
// until its stopDrag(); the cursor takes no pointer input.
void followPointer(rt::Node& cursor);

// ---------------------------------------------------------------- hints
// Shows a hint clip and plays it from the given frame.
void showHint(rt::Node* hint, int fromFrame = 1);
void hideHint(rt::Node* hint);

// ---------------------------------------------------------------- the page
// How a page's copies of the slide routines behave.
struct SlideVariant {
    bool alphaOneOnIn = false;  // the slide-in first makes the node opaque
    bool fadeOnOut = true;      // the slide-out tweens alpha to 0 along with x
};

// When a tool drag hides its drag hint.
enum class HintHide { OnPress, OnRelease };

struct DragOptions {
    rt::Node* hint = nullptr;  // the drag hint, hidden when the player handles the tool
    // Where the tool goes: a drag hint that is a glide cue is aimed from the tool to the
    // centre of `toward`, or else to `towardPoint` (page coordinates); with neither it keeps
    // its own way.
    rt::Node* toward = nullptr;
    std::optional<rt::Point> towardPoint;
    HintHide hintHide = HintHide::OnPress;
    std::function<void()> onPress;  // the page's own reaction to the press (a held look)
    std::function<void()> onMiss;   // after the tool is back at home and armed again
};

// The page's own position record of a dragged tool.
struct Home {
    double x = 0, y = 0;
};

class MakePage : public rt::Clip {
public:
    // The page plays `def` with its step captions (tracks "instanceTitle…") above all its other
    // tracks, so that nothing it places covers them.
    explicit MakePage(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "MakePage"; }

    // The page's child of that instance name (nullptr when it is not there now).
    rt::Node* at(const std::string& n) const { return getChildByName(n); }
    template <class T>
    T* as(const std::string& n) const {
        return dynamic_cast<T*>(getChildByName(n));
    }
    // Whether a pointer event started on the named child or inside it (false without either):
    // a listener that a press arms is reached by that same press on its way up.
    bool startedOn(const rt::Event& e, const std::string& child) const;

    // The level root the page stands on (its container), nullptr when it stands elsewhere.
    LevelRoot* levelRoot() const;
    // One-frame step of the level root: the end of every page but the level's last.
    void stepRoot();
    // The level's last page: asks the root to hand the finished sushi over.
    void sendSushiData();

    // The page's own one-frame step. The argument is ignored by default; pages that put the
    // node of a finished slide somewhere override it.
    virtual void okFun(rt::Node* node = nullptr);
    // Slide-in: 1 s of x to the target with a back-out ease, then slideInDone.
    void wpMoveFun1(rt::Node& node, double x);
    // Slide-out: 1 s of x (and alpha to 0 when the variant fades) with quadratic ease-out,
    // then slideOutDone.
    void wpMoveFun2(rt::Node& node, double x);
    // The same slides for a child named on the page; nothing when it is not there.
    void wpMoveFun1(const std::string& child, double x) {
        if (rt::Node* n = at(child)) wpMoveFun1(*n, x);
    }
    void wpMoveFun2(const std::string& child, double x) {
        if (rt::Node* n = at(child)) wpMoveFun2(*n, x);
    }
    // Completions of the slides; both call okFun() unless a page says otherwise.
    virtual void slideInDone(rt::Node& node);
    virtual void slideOutDone(rt::Node& node);

    void setSlideVariant(SlideVariant v) { slide_ = v; }
    const SlideVariant& slideVariant() const { return slide_; }

    // Tap cue of a tap step: a tap hint over the centre of `target` (following it while it
    // moves) or at a page point, with
    // `caption`, when given, as the step's caption in place of the page's own. It goes when
    // the page leaves the frames it stands for (the frame it was shown on, up to `lastFrame`
    // for a tap run that steps the page on each tap), when the target leaves the page or is
    // hidden, or at hideTapCue(). One at a time; it takes no pointer input.
    void showTapCue(rt::Node& target, const kit::Words* caption = nullptr, int lastFrame = 0);
    void showTapCueAt(rt::Point pagePoint, const kit::Words* caption = nullptr, int lastFrame = 0);
    void hideTapCue();
    // OK is the step due: the tap cue stands where `ok` comes to rest (its x, page y `restY`)
    // with `caption` as the step's caption, until hideTapCue() (at the OK press) or until the
    // page leaves this frame.
    void cueOkDue(const rt::Node& ok, double restY, const kit::Words& caption);
    // The node the tap cue stands on (nullptr: none, or a cue at a point).
    rt::Node* tapCueTarget() const { return tapCue_.expired() ? nullptr : tapCueTarget_.lock().get(); }

    // A 1 s tween of `node` (nothing when it is null) to `to`, owned by the page, then `done`.
    void tweenChild(rt::Node* node, rt::TweenProps to, rt::Ease ease, std::function<void()> done = {});
    // Shifts `node` by `offset` in x and tweens it back to where it stood (quadratic ease-out).
    void slideBack(rt::Node* node, double offset);

    // The page's big sparkle `shan` (a BigSparkleClip): shown and played (from `fromFrame`;
    // 1 plays on from the frame it rests on), and at its "shanOver" `then` runs once. Nothing
    // when the page has no sparkle.
    void playSparkleThen(int fromFrame, std::function<void()> then);

    // A press on the node moves the page one frame on (okFun as a press handler); the node
    // shows the tap cue meanwhile.
    void armStepOnPress(rt::Node& node);
    void disarmStepOnPress(rt::Node& node);

    // Tap run: each press on the node that passes the test (none: every press) is one
    // one-frame step; after `taps` of them the run stops listening and calls `done`, if
    // given, after the last step. One tap run at a time per page.
    void armTapRun(rt::Node& node, int taps, std::function<bool(rt::Event&)> test = {},
                   std::function<void()> done = {});

    // Tool drag: records the tool's home position (returned), listens for presses on it and
    // shows the hint from `hintFrame`. A press drags the tool itself, keeping the grab
    // offset; the next release anywhere ends the drag and applies `test`. A hit stops the
    // presses on the tool and calls `onHit`; a miss puts the tool back home at once.
    Home armToolDrag(rt::Node& tool, std::function<bool()> test, std::function<void()> onHit, DragOptions opts = {},
                     int hintFrame = 1);
    // Cursor drag: a press on the tool hides its contents `mc`, puts the cursor at the
    // pointer on `cursorFrame` (clamped) and drags it. At the release: a hit parks the
    // cursor at x 2000, leaves the contents hidden, stops the presses on the tool and calls
    // `onHit` (which may put the cursor elsewhere, or play it where it stands); a miss shows
    // the contents again and parks the cursor.
    void armCursorDrag(rt::Container& tool, rt::Clip& cursor, int cursorFrame, std::function<bool()> test,
                       std::function<void()> onHit, DragOptions opts = {}, int hintFrame = 1);
    // Aims a drag hint that is a glide cue from the middle of `tool` to a page point (the
    // drags aim theirs through DragOptions::toward).
    void aimHint(rt::Node* hint, rt::Node& tool, rt::Point towardPage) const;
    // The same from a page point (a strip's part in view).
    void aimHint(rt::Node* hint, rt::Point fromPage, rt::Point towardPage) const;
    // The middle of the part of a node in view on the screen (page coordinates; `high` from 0,
    // its top, to 1, its bottom: 0.5 is the middle); its own box when none of it is in view.
    rt::Point middleInView(const rt::Node& node, double high = 0.5) const;
    // Ends the presses on a tool (drag or step on press) and a drag of it in progress.
    void disarmTool(rt::Node& tool);
    // A tool or cursor drag is in progress.
    bool dragging() const { return !dragKey_.empty(); }

    // The pointer in page coordinates.
    rt::Point pointer() const;

    // Whether a child of a page is one of its captions (a step caption, or the one a tap cue
    // shows).
    static bool isCaption(const rt::Node& n);

private:
    void endDrag();
    void beginDrag(rt::Node& tool, rt::Node& dragged, bool lockCenter, std::function<bool()> test,
                   std::function<void(bool hit)> finish);

    void placeTapCue(rt::Point at, const kit::Words* caption, int lastFrame);
    void watchTapCue();
    void sparkleOver(rt::Event& e);

    SlideVariant slide_;
    std::function<void()> afterSparkle_;
    std::weak_ptr<rt::Node> tapCue_, tapCueTarget_, tapCaption_;
    int tapCueFrame_ = 0, tapCueLastFrame_ = 0;
    rt::Point tapCueStageAt_;  // where the tap cue's hand was last fitted to the canvas
    bool tapCueWatched_ = false;
    bool tapCueHasTarget_ = false;
    std::string dragKey_;  // the release listener on the display root, while a drag runs
    std::weak_ptr<rt::Node> dragged_, dragTool_;
    int tapRun_ = 0;
};

// The OK button of a page (instance `okBtn`): parking, return and showing heights, the
// duration of its slides, its sound, and whether a press ends the listening.
struct OkSpec {
    double parkY = kOkParkY;
    double returnY = kOkParkY;
    double seconds = 1.0;       // 0.8 on the wrapper roll pages
    bool sound = false;         // sound 1 at the press (sauce and wrapper roll pages)
    bool keepListener = false;  // the press does not end the listening
    double showY = kOkShowY;    // where show() brings it
};

class OkButton {
public:
    OkButton() = default;
    OkButton(const OkButton&) = delete;
    OkButton& operator=(const OkButton&) = delete;
    // Binds the helper to the page's button (a page field, set up in a frame action).
    void attach(MakePage& page, rt::Node& button, OkSpec params = {});

    // Puts the button at its parking height at once.
    void park();
    // Listens for clicks on it; a click tweens it to its return height, plays the sound
    // when the button's settings say so, ends the listening unless kept, then calls `onConfirm`.
    void arm(std::function<void()> onConfirm);
    void disarm();
    // Brings it to its showing height (y -836 unless its settings say otherwise) with a
    // back-out ease.
    void show();
    // Brings it in as show() does, OK being the step due: the tap cue and `caption` stand on
    // it where it comes to rest (MakePage::cueOkDue) until the press on it.
    void showAsDue(const kit::Words& caption);
    bool armed() const { return armed_; }
    rt::Node* node() const { return button_.lock().get(); }
    const OkSpec& params() const { return params_; }

private:
    void clicked(rt::Event&);
    MakePage* page_ = nullptr;
    std::weak_ptr<rt::Node> button_;
    OkSpec params_;
    std::function<void()> onConfirm_;
    bool armed_ = false;
    bool cued_ = false;  // the page's tap cue stands on it
    std::string key_;
};

// The scrolling strip (`icons`, a child of a tool): a press anywhere on the holder drags
// the strip sideways only, its x held between `bound` (negative) and 0 and its y where it
// stands; moves and the release are heard on the display root until the release.
struct StripHandlers {
    std::function<void(rt::Node* pressed)> onPress;                   // the node that took the press
    std::function<void(rt::Event&)> onMove;                           // a pointer move during the press
    std::function<void(rt::Node* pressed, bool scrolled)> onRelease;  // scrolled: the strip moved
};

class ScrollStrip {
public:
    ScrollStrip() = default;
    ScrollStrip(const ScrollStrip&) = delete;
    ScrollStrip& operator=(const ScrollStrip&) = delete;
    // Binds the helper to the page's strip holder and strip (a page field).
    void attach(MakePage& page, rt::Container& holder, rt::Container& icons, double bound);

    // Makes every icon a whole press target and listens for presses on the holder.
    void arm(StripHandlers h);
    void disarm();
    // Stops the strip following the pointer (a pull took over); the release still comes.
    void stopScrolling();
    // The icon under `pressed` (the strip child that contains it), nullptr when none.
    rt::Node* iconOf(rt::Node* pressed) const;
    // The icon to pull: of the icons, those wholly on screen within the holder first, among
    // them those that `usable` takes (none given: all), the one nearest the middle of the
    // holder's part on screen; nullptr when the strip has no icons.
    rt::Node* iconInView(const std::function<bool(const rt::Node&)>& usable = {}) const;

private:
    void pressed(rt::Event& e);
    MakePage* page_ = nullptr;
    std::weak_ptr<rt::Container> holder_, icons_;
    double bound_ = 0;
    StripHandlers h_;
    std::string downKey_, moveKey_, upKey_;
    double pressX_ = 0;
    std::weak_ptr<rt::Node> pressed_;
    bool scrolling_ = false;
};

}  // namespace levels
