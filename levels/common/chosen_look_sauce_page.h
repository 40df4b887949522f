#pragma once
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The sauce page of levels 03, 04 and 05, whose pieces show the looks chosen on the pages
// before (level 03 its toppings, 04 its wrapper, 05 its topping layer); its page name on the
// level table is "SaucePage", like the sauce page of levels 06 to 11 (SaucePage). The player
// presses one of the bottles p1 ... p3, taps the pieces ss1 ... ssN to give each that sauce,
// may change bottles and re-sauce, and confirms with OK, which comes in only once every piece
// shows a sauce. A big sparkle closes the page: level 03 then moves the level root on (its
// garnish page), levels 04 and 05 hand the finished sushi over.
//
// The members differ only in their settings:
//                      level 03              level 04                level 05
//   pieces             3 (look frames)       7 (wrapper pieces)      3 (topping layer cai)
//   slid in            pan + sushi, 150 px   sushi alone, 100 px     pan + sushi, 150 px
//   OK parked / back   -1350 / -1350         -1400 / -1350           -1350 / -1350
//   OK after its tap   stops listening       stops listening         keeps listening
//   after the sparkle  level root moves on   sendSushiData           sendSushiData

namespace levels::first {

enum class SauceLevel { L03, L04, L05 };
SauceLevel sauceLevel(const std::string& module);

class ChosenLookSaucePage : public MakePage {
public:
    explicit ChosenLookSaucePage(SauceLevel level);
    const char* className() const override { return "SaucePage"; }

    unsigned num = 0;  // the sauce of the bottle picked last; 0 until the first pick

    void jiangHandler(rt::Event& e);
    void moveHandler(rt::Event& e);
    void clickHandler(rt::Event& e);
    bool checkOK() const;
    void continueHandler(rt::Event& e);
    void shanOver(rt::Event& e);

    SauceLevel level() const { return level_; }
    int pieces() const;
    double okParkY() const;

private:
    // The tap cue on the next piece without sauce, none once all have theirs.
    void cueNextPiece();
    void arrive();
    rt::Container* group() const { return dynamic_cast<rt::Container*>(getChildByName("sushi")); }
    rt::Container* bottles() const { return dynamic_cast<rt::Container*>(getChildByName("ping")); }
    rt::Container* piece(int k) const;
    SauceLevel level_;
    bool confirmed_ = false;
    bool done_ = false;
};

rt::NodePtr makeChosenLookSaucePage(SauceLevel level);

}  // namespace levels::first
