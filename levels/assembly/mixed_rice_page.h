#pragma once
#include <memory>

#include "levels/common/clips.h"
#include "levels/common/make_page.h"
#include "levels/common/slicing_pages.h"
#include "runtime/clip.h"

// The mixed rice page of level 10: the rice bowl slides in, three toppings are dragged into
// it one after another (each followed by its pour animation), the rice is stirred by moving
// the pointer until the mixed-rice overlay is fully opaque, and the tofu skin that slides in
// then is cut with one knife stroke. After the second sparkle the level root moves on.

namespace levels {

// The three pour animations; each stops on its last frame and moves the page on.
class SeaweedPourClip : public PourClip {
public:
    static constexpr int kStopFrame = 15;
    SeaweedPourClip();
    const char* className() const override { return "SeaweedPourClip"; }
};
class MushroomPourClip : public PourClip {
public:
    static constexpr int kStopFrame = 15;
    MushroomPourClip();
    const char* className() const override { return "MushroomPourClip"; }
};
class SesamePourClip : public PourClip {
public:
    static constexpr int kStopFrame = 16;
    SesamePourClip();
    const char* className() const override { return "SesamePourClip"; }
};

class MixedRicePage : public KnifeStrokePage {
public:
    static constexpr int kFrames = 17;
    static constexpr int kStirFrame = 14;
    static constexpr int kCutFrame = 16;
    static constexpr double kBowlStartX = 1010;
    static constexpr double kBowlX = 17;
    static constexpr double kToolX = 0;
    static constexpr double kCaiOutX = -1200;
    static constexpr double kSkinX = 5;
    // The stirring: one step per this many pointer moves; each step raises the overlay's
    // opacity by one hundredth and turns its paddle art by this many degrees.
    static constexpr unsigned kMovesPerStep = 3;
    static constexpr double kTurnPerStep = 4;
    // The overlay's opacity is kept as a whole number of hundredths, so it is exactly 1 after
    // 100 stirring steps (300 pointer moves).
    static constexpr int kStirSteps = 100;

    MixedRicePage();
    const char* className() const override { return "MixedRicePage"; }

    double tool1InitX = 0, tool1InitY = 0;
    double tool2InitX = 0, tool2InitY = 0;
    double tool3InitX = 0, tool3InitY = 0;
    unsigned num = 0;  // pointer moves counted during the stirring

    // The first sparkle (after the stirring) moves the page on, the second (after the cut) the
    // level root.
    void moveHandler(rt::Event& e);

    bool stirring() const { return stirring_; }
    int stirSteps() const { return stirSteps_; }

protected:
    void closeAfterLastCut() override;

private:
    void toppingDrop(int k);
    void startStirring();
    void endStirring();

    bool stirring_ = false;
    int stirSteps_ = 0;
};

rt::NodePtr makeMixedRicePage();

}  // namespace levels
