#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "restaurant/customer_art.h"
#include "runtime/clip.h"

namespace game::eat {

// A customer's reaction to a sauce, round the head's centre: the face in its mood with the
// flush and the effects of that mood (hearts for a laugh; fire from the mouth, steam and
// sweat for chili; tears and a green flush rising from the chin for wasabi) and the word
// bubble, which shows exactly as long as the reaction does.
//
// An ending reaction (the named clips of the customers' `mc`) plays once and on its last
// frame sends its container, the customer's `mc`, back to frame 1, the idle look. A lasting
// one (the milder reactions of customers 2 to 4) plays its effects in a loop and stays until
// the customer's next reaction.
class ReactionClip : public rt::Clip {
public:
    // cls: the class name it reports; lastFrame: its length in frames.
    ReactionClip(const char* cls, int customer, Mood mood, int lastFrame, const std::string& word, bool ends = true);
    const char* className() const override { return cls_; }

    static constexpr int kLastingFrames = 30;  // the loop of a lasting reaction

private:
    const char* cls_;
};

// The idle look of customer c: the face alone (frame 1 of the customer's `mc`).
rt::NodePtr makeIdleFace(int customer);

}  // namespace game::eat
