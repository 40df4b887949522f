#pragma once
#include <cstdint>

#include "runtime/clip.h"
#include "runtime/clock.h"

namespace game::eat {

class RestaurantRoot;
class MenuPanel;
class CustomerClip;
class CoinPairClip;
class TrayClip;
class SushiPiece;

// The restaurant view `game`: one customer at a time at the counter, the order bubble, the
// menu (suggestion card and six pages), the serving tray, the coins and the hints.
class RestaurantScene : public rt::Clip {
public:
    RestaurantScene();
    static std::shared_ptr<RestaurantScene> create();
    const char* className() const override { return "RestaurantScene"; }

    // Design numbers.
    static constexpr double kRoleCenter = 10, kRoleLeftPhone = -830, kRoleRightPhone = 780;
    static constexpr double kRoleLeftPad = -1100, kRoleRightPad = 1050;
    static constexpr double kWalkSeconds = 3, kPopSeconds = 0.5, kFadeSeconds = 1, kShrinkSeconds = 0.5;
    static constexpr double kReactionMs = 1300;
    static constexpr double kMenuDesignY = 300;
    // Where things stand on the counter and the wall (view coordinates).
    static constexpr double kTrayY = 1440, kCoinsY = 1260, kBubbleX = 350, kBubbleY = 400;
    // The tap cue on the bubble: on its lower rim below the name, the hand from the lower
    // left; its words to the right, on the wall between the bubble and the print (from the
    // spot).
    static constexpr rt::Point kBubbleCueAt{kBubbleX - 50, kBubbleY + 115};
    static constexpr rt::Point kBubbleCueWordsAt{108, 112};
    // The drag cue (in `tip_drag`) and where it ends: the customer's chest.
    static constexpr const char* kDragCueName = "instanceCueDrag";
    static constexpr double kDragToY = 990;
    // The coin cue, on the coin still to tap.
    static constexpr const char* kCoinCueName = "instanceCueCoin";

    // Turn start (every hand-over).
    void initSelf();
    void moreHandler(rt::Event& e);
    // Serving.
    void initSushi();
    void downHandler(rt::Event& e);
    void upHdndler(rt::Event& e);
    // Order.
    void orderCome();
    void orderComeComplete();
    void orderGo();
    void orderHandler(rt::Event& e);
    // Eating and paying.
    void roleEat(unsigned sauce);
    void checkOver();
    void coinHandler(rt::Event& e);
    // Walks.
    void roleComein();
    void roleComeInComplete();
    void roleGoOut();
    void roleGoOutComplete();
    // Menu and hand-off.
    void menuHandler(rt::Event& e);
    void startCook();
    void startCookReal();

    // Fields.
    uint32_t shousiCount = 0;
    bool canEat = true;
    uint32_t roleNum = 0;
    double roleLeft = kRoleLeftPhone, roleRight = kRoleRightPhone, roleCenter = kRoleCenter;
    uint32_t shousiTypeNext = 0;
    std::weak_ptr<rt::Node> currentShousi;  // the piece being dragged
    uint32_t coinNum = 2;
    double menuInitY = kMenuDesignY;

    // Children by instance name.
    MenuPanel* menu() const;
    CustomerClip* role() const;
    rt::Clip* orderMc() const;
    TrayClip* sushiColl() const;
    CoinPairClip* coins() const;
    rt::Node* part(const char* name) const { return getChildByName(name); }

    RestaurantRoot* restaurantRoot() const;
    void effect(int id);

    // Cues show only while what they point at answers: the hint on the bubble while the
    // bubble, fully popped in, still takes the order's tap; the drag hint until the first
    // piece is pressed; the coin cue on the first coin still to tap. None shows while the
    // menu is open over them. Run at every change and every frame.
    void updateCues();
    bool bubbleAnswers() const;
    // The first piece on the plate still to serve, which the drag cue starts on.
    SushiPiece* nextPiece() const;
    // Aims the drag cue from the next piece to the customer: when it comes to show
    // (`showing`), or when the piece it starts on has gone.
    void aimDragCue(bool showing);
    rt::Clip* coinToTap() const;
    // A walking customer's body and face bob with its steps (the clip's own place is left
    // as the walk puts it).
    void stepWalk();
    static constexpr double kStepBob = 14, kStepLength = 120;

private:
    void build();
    void setUp();
    void slideMenu(double dy, std::function<void()> done);
    void resetCoins();
    void finishPlate();

    rt::Clock::Id checkOverId_ = 0;
    bool orderPopped_ = false;  // the bubble has fully popped in for this order
    bool dragCueDue_ = false;   // a serving turn waiting for the press on its next piece
    double lastRoleX_ = 0;
    std::weak_ptr<rt::Node> aimedPiece_;  // the piece the drag cue starts on
};

}  // namespace game::eat
