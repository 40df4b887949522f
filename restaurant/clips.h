#pragma once
#include <memory>
#include <string>

#include "kit/look_table.h"
#include "runtime/clip.h"
#include "runtime/tween.h"

// The restaurant's display clips and their placeholder art, laid out on the 1080 x 1920
// design canvas. Positions below are in the coordinates of the restaurant view, whose
// origin is the top centre of the canvas.
namespace game::eat {

inline constexpr int kSushiTypes = 11;
inline constexpr int kCustomers = 4;
inline constexpr int kPieceLooks = kit::kToppingLooks;  // frames of a tray piece
inline constexpr int kLeavesLooks = kit::kGarnishLooks;  // frames of the tray garnish
inline constexpr int kRecommendLooks = 4;

// Pieces of the finished sushi of each type (index = type).
inline constexpr int kPiecesOfType[kSushiTypes + 1] = {0, 7, 1, 3, 7, 3, 7, 3, 5, 3, 3, 4};
int piecesOfType(unsigned type);  // 0 outside 1 ... 11

// Tween targets.
inline rt::TweenProps toX(double v) { rt::TweenProps p; p.x = v; return p; }
inline rt::TweenProps toY(double v) { rt::TweenProps p; p.y = v; return p; }
inline rt::TweenProps toAlpha(double v) { rt::TweenProps p; p.alpha = v; return p; }
inline rt::TweenProps toScale(double v) { rt::TweenProps p; p.scaleX = v; p.scaleY = v; return p; }

// Walls, floor and counter are drawn on the view itself.
void drawRestaurantBackground(rt::Node& view);

// Helpers for the placeholder art.
rt::NodePtr makeBox(const std::string& name, double x, double y, double w, double h, uint32_t rgb, double radius = 0);
rt::NodePtr makeLabel(const std::string& text, double cx, double cy, double width, double size, uint32_t rgb = 0x000000);
// A tappable button: a rounded box with a label, taking input as a whole.
std::shared_ptr<rt::Container> makeButton(const std::string& name, const std::string& text, double cx, double cy, double w,
                                          double h, uint32_t rgb);
// The name of the colour of a sushi type, for labels.
std::string sushiName(unsigned type);
uint32_t sushiColour(unsigned type);

// A clip that stands on the frame it is sent to: every frame's action stops it.
class StillClip : public rt::Clip {
public:
    explicit StillClip(std::shared_ptr<const rt::ClipDef> def);
};

// One piece on the tray ("ss" + number): frames are its looks, child `jiang` its sauce layer
// (frames 1-3: sauces 1-3). Takes presses as a whole.
class SushiPiece : public StillClip {
public:
    explicit SushiPiece(unsigned type);
    const char* className() const override { return "SushiPiece"; }
    double initX = 0, initY = 0;  // home position on the tray
};

// The serving tray: frames 1-11 for the sushi types; `leaves` (garnish, all frames) and
// `sushi` (the pieces `ss1` ... and the point `mouth`).
class TrayClip : public StillClip {
public:
    TrayClip();
    const char* className() const override { return "TrayClip"; }
};

// A reaction animation that ends by itself: on its last frame it sends its container (the
// customer's `mc`) back to frame 1.
class ReactionClip : public rt::Clip {
public:
    ReactionClip(const char* cls, int lastFrame, const std::string& word, uint32_t rgb);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};

// The customer `role`: frames 1-4 for customers 1-4, each with `hit1` (drop zone) and `mc`
// (frame 1 idle, frame s + 1 the reaction to sauce s).
class CustomerClip : public StillClip {
public:
    CustomerClip();
    const char* className() const override { return "CustomerClip"; }
};

// The order bubble `order_mc`: frames 1-11 show sushi types 1-11.
class OrderBubble : public StillClip {
public:
    OrderBubble();
    const char* className() const override { return "OrderBubble"; }
};

// A picture of one sushi type per frame (the suggestion card's `shousi`).
class SushiPicture : public StillClip {
public:
    SushiPicture();
    const char* className() const override { return "SushiPicture"; }
};

// A coin: frame 1 waits, 2-12 appear (12 stops), 13-27 collect (27 stops).
class CoinClip : public rt::Clip {
public:
    CoinClip();
    const char* className() const override { return "CoinClip"; }
    static constexpr int kAppearStart = 2, kAppearEnd = 12, kCollectStart = 13, kCollectEnd = 27;
};

// The two coins of an eaten plate: the second comes up four frames after the first.
class CoinPairClip : public rt::Clip {
public:
    CoinPairClip();
    const char* className() const override { return "CoinPairClip"; }
};

// The recommend icon: frames 1-4 are its looks; a tap opens the store link of the look.
class RecommendIcon : public rt::Clip {
public:
    RecommendIcon();
    const char* className() const override { return "RecommendIcon"; }
    void run();
    unsigned num = 0;

private:
    void reHandler(rt::Event& e);
};

class RecommendHolder : public rt::Clip {
public:
    RecommendHolder();
    const char* className() const override { return "RecommendHolder"; }
    void run();
};

}  // namespace game::eat
