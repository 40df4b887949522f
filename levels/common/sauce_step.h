#pragma once
#include <optional>

#include "kit/sauce_table.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"
#include "shared/module_api.h"

// The sauce step: the player picks one of the bottles p1 ... p3 of `ping` (sauces 1 ...
// kit::kSauceLooks), taps the pieces to give each the sauce in hand, may change bottles and
// sauce a piece again (the last sauce counts), and confirms with the OK button `okBtn`, which
// comes in only once every piece has a sauce. The big sparkle `shan` closes the step; then
// the level moves on or hands the finished sushi over.
//
// One class for every level: the sauce page of levels 02 ... 11 (levels::SaucePage) and level
// 01's root, whose frame 2 is the step (levels::l01::Level01Root), are each a SauceStep over
// their own children, and SauceSettings says how their levels play it. The holder is the clip
// whose children the step uses: `ping`, the sauce cursor `jiang` (frame k: sauce k; hidden
// until the first pick, then following the pointer), the plate group of the pieces, `okBtn`,
// `shan`, and, where the settings say so, the plate `pan`, the decoration `hua` and the hint
// hands `hand1` (at the bottles) and `hand2` (at the pieces). A piece is a container with a
// sauce layer `jiang` (frame k: sauce k); it counts as sauced while that layer shows a sauce.
// Everything the step arms (listeners, tweens) has the holder as its owner.
//
// Limits: the holder calls startSauce() on the step's frame, each time it shows it; the step
// reads the sauces from the pieces' layers, never from the level's list, so the list's start
// values never bring OK in by themselves.

namespace levels {

// How a bottle is picked: a click on it, a press on it, or the pointer moving over it (a
// press too, for touch screens without hover).
enum class SaucePick { Click, Press, MoveOrPress };
// What shows the way: the tap cue (on the bottles, then on the next piece without sauce, then
// on OK), the hint hands (hand1 until the first pick, then hand2 until the next sauce tap), or
// the hands with hand2 on the next piece without sauce from the first pick on, moved on at each
// sauce tap and on OK's resting place once every piece has a sauce.
enum class SauceCue { TapCue, Hands, HandOnNextPiece };
// What takes the sauce: each piece of the plate group (named the prefix and its number; its
// sauce goes into the level's list `jiangNumArray`), or the group itself, one roll whose
// sauce layer shows no sauce on frame 1 and sauce k on frame k + 1 (its sauce goes into the
// level's `jiangNum`).
enum class SauceForm { EachPiece, OneRoll };
// What the pieces show when the step starts, read from the level's look list `piArr`: nothing,
// look k of the piece on its own frames, or topping k on its topping layer `cai`.
enum class PieceLooks { None, PieceFrame, ToppingLayer };
// After the sparkle: the level hands the finished sushi over, or its root moves one frame on.
enum class SauceEnd { HandOver, NextFrame };

struct SauceSettings {
    SauceForm form = SauceForm::EachPiece;
    int pieces = 5;               // N: the pieces named piecePrefix + 1 ... N
    const char* plate = "sushi";  // the group the pieces lie in (the roll itself for OneRoll)
    const char* piecePrefix = "ss";
    PieceLooks looks = PieceLooks::None;
    SaucePick pick = SaucePick::Click;
    // The cursor goes to the pointer at a pick; otherwise it stays where it was until the
    // pointer moves.
    bool cursorToPointer = false;
    SauceCue cue = SauceCue::TapCue;
    // The plate `pan`, the plate group and the decoration `hua` (those the holder has) slide in
    // from this far to the right when the step starts (1 s, quadratic ease-out).
    double slideBy = 100;
    // The OK button: parked at parkY, brought to showY once every piece has a sauce, sent to
    // returnY by its tap; whether that tap clicks, and whether the button goes on listening
    // (a second press restarts its retreat and the sparkle; the step still ends once).
    OkSpec ok{kOkParkY, kOkParkY, 1.0, true, false, kOkShowY};
    SauceEnd end = SauceEnd::HandOver;
};

class SauceStep {
public:
    SauceStep(const SauceStep&) = delete;
    SauceStep& operator=(const SauceStep&) = delete;

    unsigned num = 0;  // the sauce of the bottle picked last; 0 until the first pick

    void jiangHandler(rt::Event& e);     // the bottle event on `ping`
    void moveHandler(rt::Event& e);      // a pointer move anywhere: the cursor follows
    void clickHandler(rt::Event& e);     // a tap on the plate group
    bool checkOK() const;                // every piece shows a sauce
    void continueHandler(rt::Event& e);  // the OK tap
    void shanOver(rt::Event& e);         // the sparkle's end

    const SauceSettings& sauceSettings() const { return settings_; }
    bool confirmed() const { return confirmed_; }

protected:
    // `holder` is the clip the step runs on (the object that derives from SauceStep).
    SauceStep(rt::Clip& holder, const SauceSettings& settings);
    virtual ~SauceStep() = default;

    // The step's start, from the holder's frame action (before the frame is first drawn).
    void startSauce();

    // The level's fields the step writes and reads (any may be missing).
    struct Record {
        game::IntList* sauces = nullptr;       // jiangNumArray: entry k - 1 the sauce of piece k
        unsigned* oneSauce = nullptr;          // jiangNum: the sauce of the one roll
        const game::IntList* looks = nullptr;  // piArr: entry k - 1 the look of piece k
    };
    virtual Record sauceRecord() = 0;
    // The click of a sauce tap and, where the settings say so, of the OK tap: sound effect 1
    // of the holder's module.
    virtual void sauceClick();
    // The hand-over of the finished sushi (SauceEnd::HandOver).
    virtual void sauceHandOver() = 0;
    // After each sauce tap: whether every piece has a sauce now (a holder whose captions are
    // its own shows the one for the step due).
    virtual void everyPieceSauced(bool) {}

private:
    rt::Container* group(const char* name) const;
    rt::Container* plate() const { return group(settings_.plate); }
    // Piece k (1 ... pieces), the plate group itself for OneRoll; nullptr when missing.
    rt::Container* piece(int k) const;
    bool sauced(const rt::Node* layer) const;
    rt::Container* nextUnsauced() const;
    void handOnNextPiece();
    void showCue(rt::Node* target, const kit::Words* caption);
    // The tap cue on the next piece without sauce, or on OK's resting place once every piece
    // has one.
    void cueNextTap();
    void tweenOk(double y);
    void listen(rt::Node* node, const char* type, const char* key, void (SauceStep::*handler)(rt::Event&));
    void unlisten(rt::Node* node, const char* type, const char* key);

    rt::Clip& holder_;
    SauceSettings settings_;
    bool confirmed_ = false;  // OK was tapped: bottles and pieces no longer answer
    bool done_ = false;       // the sparkle has ended the step
};

}  // namespace levels
