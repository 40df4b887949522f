/*
 * Pins down how a straight line cuts a piece in two, first for a single CutItem and then for
 * ExCutterController, which holds a list of them. CutItem::doCut takes stage points, works in the
 * piece's own space and returns two new items without changing the piece. The controller swaps the
 * halves into its list and the container and sends one event per swipe that cut something. The
 * last test renders the stage and checks the colours seen there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "kit/cut_item.h"
#include "kit/ex_cutter_controller.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

using kit::CutItem;
using kit::CutItemPtr;
using kit::ExCutterController;
using rt::Point;

namespace {

// A piece whose content spans x 0 to 100 and y 0 to 60 in its own space, four coloured
// quadrants, standing at (200, 300) in a plain container on the stage.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

// The box starts at the view's own origin. The view has no parent yet; a test adds it to a
// container when the piece is to be cut.
std::shared_ptr<rt::Container> makePiece(double w = 100, double h = 60) {
    auto view = rt::make<rt::Container>();
    auto art = rt::make<rt::Node>();
    auto quad = [&](double x, double y, double qw, double qh, uint32_t c) {
        art->graphics.beginFill(c);
        art->graphics.drawRect(x, y, qw, qh);
        art->graphics.endFill();
    };
    quad(0, 0, w / 2, h / 2, kRed);
    quad(w / 2, 0, w / 2, h / 2, kBlue);
    quad(0, h / 2, w / 2, h / 2, kGreen);
    quad(w / 2, h / 2, w / 2, h / 2, kYellow);
    view->addChild(art);
    return view;
}

class Cutter : public ::testing::Test {
protected:
    Cutter() : rt_({540, 960}) {
        board = rt::make<rt::Container>();
        rt_.stage().addChild(board);
        view = makePiece();
        view->x = 200;
        view->y = 300;
        board->addChild(view);
        piece = CutItem::parseItem(view);
    }
    // A cut line given in the piece's own space.
    std::optional<kit::CutResult> cutLocal(const CutItem& item, Point a, Point b) {
        // doCut expects stage points, so the ends go out through the view's current transform;
        // change the view before calling this.
        return item.doCut(item.view->localToGlobal(a), item.view->localToGlobal(b));
    }
    static std::vector<Point> round(const std::vector<Point>& v) {
        std::vector<Point> r;
        for (auto p : v) r.push_back({std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6});
        return r;
    }
    static rt::BitmapNode* imageOf(const CutItem& item) {
        return dynamic_cast<rt::BitmapNode*>(item.view->getChildAt(0));
    }

    // Declared before the nodes below so that it is destroyed after them.
    rt::Runtime rt_;
    std::shared_ptr<rt::Container> board, view;
    CutItemPtr piece;
};

TEST_F(Cutter, ParseItemTakesTheContentBoxInOwnSpace) {
    // Scale and rotation must not reach the corners: the 100 by 60 box stays that size instead of
    // growing to 200 wide.
    view->scaleX = 2;
    view->rotation = 30;
    auto item = CutItem::parseItem(view);
    EXPECT_EQ(item->vertices(), (std::vector<Point>{{0, 0}, {100, 0}, {100, 60}, {0, 60}}));
    EXPECT_EQ(view->x, 200);  // the container is not changed
    EXPECT_EQ(view->scaleX, 2);

    ExCutterController two({makePiece(40, 20), makePiece(10, 30)});
    ASSERT_EQ(two.items().size(), 2u);
    EXPECT_EQ(two.items()[0]->vertices(), (std::vector<Point>{{0, 0}, {40, 0}, {40, 20}, {0, 20}}));
    EXPECT_EQ(two.items()[1]->vertices(), (std::vector<Point>{{0, 0}, {10, 0}, {10, 30}, {0, 30}}));
}

TEST_F(Cutter, WorkedHorizontalSplit) {
    // The line at y 30 halves the height. Each half moves 10 away from the cut along its normal,
    // so y 300 becomes 290 and 310 while x stays 200.
    auto r = cutLocal(*piece, {-200, 30}, {300, 30});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pt1, (Point{300, 330}));  // X0 = (100, 30) on edge 1, on the stage
    EXPECT_EQ(r->pt2, (Point{200, 330}));  // X1 = (0, 30) on edge 3
    EXPECT_EQ(round(r->item1->vertices()), (std::vector<Point>{{0, 0}, {100, 0}, {100, 30}, {0, 30}}));
    // Half 1 is the part with vertex 0. Half 2 starts at the first crossing, runs over the old
    // corners 2 and 3 and ends at the second crossing.
    EXPECT_EQ(round(r->item2->vertices()), (std::vector<Point>{{100, 30}, {100, 60}, {0, 60}, {0, 30}}));
    EXPECT_NEAR(r->item1->view->x, 200, 1e-9);
    EXPECT_NEAR(r->item1->view->y, 290, 1e-9);
    EXPECT_NEAR(r->item2->view->x, 200, 1e-9);
    EXPECT_NEAR(r->item2->view->y, 310, 1e-9);

    auto* img1 = imageOf(*r->item1);
    auto* img2 = imageOf(*r->item2);
    ASSERT_TRUE(img1 && img2);
    EXPECT_TRUE(img1->smoothing);
    EXPECT_EQ(img1->x, 0);
    EXPECT_EQ(img1->y, 0);
    EXPECT_EQ(img2->x, 0);
    // The halves keep the piece's coordinates, so the lower image sits at y 30 inside its view. On
    // the stage it starts at 310 + 30 = 340.
    EXPECT_EQ(img2->y, 30);
    EXPECT_EQ(img1->data->width(), 100);
    EXPECT_EQ(img1->data->height(), 30);
    ASSERT_TRUE(img1->mask());
    // the halves show the top and the bottom of the piece
    EXPECT_EQ(img1->data->getPixel32(10, 10), 0xFF000000u | kRed);
    EXPECT_EQ(img1->data->getPixel32(90, 20), 0xFF000000u | kBlue);
    EXPECT_EQ(img2->data->getPixel32(10, 10), 0xFF000000u | kGreen);
    EXPECT_EQ(img2->data->getPixel32(90, 20), 0xFF000000u | kYellow);

    // the piece itself is untouched
    EXPECT_EQ(view->parent(), board.get());
    EXPECT_EQ(view->y, 300);
    EXPECT_EQ(piece->vertices().size(), 4u);
}

TEST_F(Cutter, WorkedVerticalSplit) {
    // The left part holds vertex 0 and so is half 1; the shift of 10 now changes x, to 190 and
    // 210.
    auto r = cutLocal(*piece, {50, -100}, {50, 200});
    ASSERT_TRUE(r);
    EXPECT_EQ(round(r->item1->vertices()), (std::vector<Point>{{0, 0}, {50, 0}, {50, 60}, {0, 60}}));
    EXPECT_EQ(round(r->item2->vertices()), (std::vector<Point>{{50, 0}, {100, 0}, {100, 60}, {50, 60}}));
    EXPECT_NEAR(r->item1->view->x, 190, 1e-9);
    EXPECT_NEAR(r->item1->view->y, 300, 1e-9);
    EXPECT_NEAR(r->item2->view->x, 210, 1e-9);
    EXPECT_NEAR(r->item2->view->y, 300, 1e-9);
}

// A line cuts when it meets the outline in two crossings and the halves are large enough: at least
// 5 for half 1 and 10 for half 2. At y 50 the heights are 50 and 10, at y 52 they are 52 and 8.
// The line with three crossings passes the corner (100, 0), which belongs to two edges, and leaves
// at (30, 60). The diagonal meets two corners and so counts four.
TEST_F(Cutter, WhichLinesCut) {
    struct Case {
        const char* what;
        Point a, b;
        bool cuts;
    } cases[] = {
        {"horizontal at y 8: half 1 is 8 high", {-10, 8}, {200, 8}, true},
        {"horizontal at y 5: half 1 exactly 5", {-10, 5}, {200, 5}, true},
        {"horizontal at y 3: half 1 under 5", {-10, 3}, {200, 3}, false},
        {"horizontal at y 50: half 2 exactly 10", {-10, 50}, {200, 50}, true},
        {"horizontal at y 52: half 2 under 10", {-10, 52}, {200, 52}, false},
        {"vertical at x 3: half 1 under 5 wide", {3, -10}, {3, 100}, false},
        {"vertical at x 92: half 2 8 wide", {92, -10}, {92, 100}, false},
        {"vertical at x 90: half 2 10 wide", {90, -10}, {90, 100}, true},
        {"ends inside the piece: one crossing", {-200, 30}, {50, 30}, false},
        {"misses the piece", {-200, 90}, {300, 90}, false},
        {"through a corner and across: three crossings", {170, -60}, {-40, 120}, false},
        {"along the diagonal: four crossings", {0, 0}, {100, 60}, false},
        {"slanted across", {-10, 10}, {110, 40}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cutLocal(*piece, c.a, c.b).has_value(), c.cuts);
    }
}

TEST_F(Cutter, NothingToCut) {
    const Point a{0, 330}, b{540, 330};  // through the middle of the piece on the stage
    // A control: this line cuts the ordinary piece, so a refusal below comes from the changed
    // input.
    ASSERT_TRUE(piece->doCut(a, b));

    struct Case {
        const char* what;
        std::function<std::optional<kit::CutResult>()> cut;
    } cases[] = {
        {"NaN end",
         [&] {
             return piece->doCut({NAN, 330}, b);
         }},
        {"infinite end",
         [&] {
             return piece->doCut(a, {INFINITY, 330});
         }},
        {"view without a container",
         [&] {
             auto loose = CutItem::parseItem(makePiece());
             return loose->doCut(a, b);
         }},
        {"no view", [&] { return CutItem(nullptr).doCut(a, b); }},
        {"flattened view",
         [&] {
             auto flat = makePiece();
             flat->scaleY = 0;
             board->addChild(flat);
             return CutItem::parseItem(flat)->doCut(a, b);
         }},
        {"piece box 4 high",
         [&] {
             auto thin = makePiece(100, 4);
             thin->y = 328;
             board->addChild(thin);
             // The line enters at local y 2 and leaves at about 2.19, so half 1 stays under the
             // height of 5.
             return CutItem::parseItem(thin)->doCut({0, 330}, {540, 331});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.cut().has_value());
    }
}

TEST_F(Cutter, CutLineGoesThroughEveryTransform) {
    // The piece stands rotated in a scaled, moved container: the line is taken into the
    // piece's own space, the image drawn there, and only the position is carried over.
    board->x = 40;
    board->y = 25;
    board->scaleX = board->scaleY = 2;
    view->x = 100;
    view->y = 100;
    view->rotation = 90;
    auto r = cutLocal(*piece, {-200, 30}, {300, 30});
    ASSERT_TRUE(r);
    EXPECT_EQ(round(r->item1->vertices()), (std::vector<Point>{{0, 0}, {100, 0}, {100, 30}, {0, 30}}));
    EXPECT_NEAR(r->item1->view->x, 100, 1e-9);
    // The shift of 10 is applied in the container's units and along its axes: y 100 becomes 90,
    // although the piece stood turned by 90 degrees and the container is scaled by 2.
    EXPECT_NEAR(r->item1->view->y, 90, 1e-9);
    EXPECT_EQ(r->item1->view->rotation, 0);
    EXPECT_EQ(r->item1->view->scaleX, 1);
    auto* img = imageOf(*r->item1);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->data->width(), 100);
    EXPECT_EQ(img->data->getPixel32(90, 10), 0xFF000000u | kBlue);
    // the crossings come back onto the stage
    Point x0 = view->localToGlobal({100, 30});
    EXPECT_NEAR(r->pt1.x, x0.x, 1e-9);
    EXPECT_NEAR(r->pt1.y, x0.y, 1e-9);
}

TEST_F(Cutter, HalfIsCutAgainFromItsOwnVertexZero) {
    auto r = cutLocal(*piece, {-200, 30}, {300, 30});
    ASSERT_TRUE(r);
    // Puts the half on the board by hand, as the controller would; a view without a container
    // cannot be cut.
    board->removeChild(view.get());
    board->addChild(r->item1->view);
    // the top half, (0, 0) (100, 0) (100, 30) (0, 30), cut along x 40
    auto again = cutLocal(*r->item1, {40, -50}, {40, 80});
    ASSERT_TRUE(again);
    EXPECT_EQ(round(again->item1->vertices()), (std::vector<Point>{{0, 0}, {40, 0}, {40, 30}, {0, 30}}));
    EXPECT_EQ(round(again->item2->vertices()), (std::vector<Point>{{40, 0}, {100, 0}, {100, 30}, {40, 30}}));
    EXPECT_NEAR(again->item1->view->x, 190, 1e-9);
    EXPECT_NEAR(again->item1->view->y, 290, 1e-9);
    EXPECT_NEAR(again->item2->view->x, 210, 1e-9);
    auto* right = imageOf(*again->item2);
    ASSERT_TRUE(right);
    // Coordinates remain those of the first piece through both cuts, so the image of x 40 to 100
    // sits at 40 and its pixel column 5 is x 45.
    EXPECT_EQ(right->x, 40);
    EXPECT_EQ(right->data->width(), 60);
    EXPECT_EQ(right->data->getPixel32(5, 10), 0xFF000000u | kRed);    // x 45
    EXPECT_EQ(right->data->getPixel32(55, 10), 0xFF000000u | kBlue);  // x 95
}

// ---------------------------------------------------------------- the controller

class Controller : public Cutter {
protected:
    Controller() {
        cutter.addListener(ExCutterController::CUTTER, nullptr, "", [this](rt::Event& e) {
            ++events;
            if (auto* j = e.dataAs<rt::Json>()) lastAction = j->value("action", "");
            // Read inside the listener, so a test can tell whether the list was already updated
            // when the event went out.
            itemsAtEvent = cutter.items().size();
        });
    }
    ExCutterController cutter;
    int events = 0;
    size_t itemsAtEvent = 0;
    std::string lastAction;
};

TEST_F(Controller, ThreePiecesOneSwipe) {
    // pieces at x 0, 150 and 300; the second stands lower and the swipe at y 130 misses it
    std::shared_ptr<rt::Container> views[3];
    const Point at[3] = {{0, 100}, {150, 400}, {300, 100}};
    board->removeChild(view.get());
    for (int i = 0; i < 3; ++i) {
        views[i] = makePiece();
        views[i]->x = at[i].x;
        views[i]->y = at[i].y;
        board->addChild(views[i]);
        cutter.addItem(CutItem::parseItem(views[i]));
    }
    auto trail = rt::make<rt::Node>();  // drawn over the pieces, as a knife trail is
    board->addChild(trail);
    const auto before = cutter.items();

    cutter.doCut({-50, 130}, {500, 130});

    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastAction, "validCut");
    EXPECT_EQ(itemsAtEvent, 5u);  // the list was final when the listeners ran
    const auto& items = cutter.items();
    ASSERT_EQ(items.size(), 5u);
    // Halves take the place of their piece in the list: [A, B, C] becomes [A1, A2, B, C1, C2], so
    // the missed piece moves from index 1 to 2.
    EXPECT_EQ(items[2], before[1]);
    for (int i : {0, 1, 3, 4}) EXPECT_NE(items[i], before[0]);
    EXPECT_EQ(views[0]->parent(), nullptr);
    EXPECT_EQ(views[2]->parent(), nullptr);
    std::vector<rt::Node*> order;
    for (auto& c : board->children()) order.push_back(c.get());
    // In the container the halves go to the end instead, above the trail, in list order.
    EXPECT_EQ(order, (std::vector<rt::Node*>{views[1].get(), trail.get(), items[0]->view.get(), items[1]->view.get(),
                                             items[3]->view.get(), items[4]->view.get()}));
    EXPECT_NEAR(items[0]->view->y, 90, 1e-9);
    EXPECT_NEAR(items[1]->view->y, 110, 1e-9);
    EXPECT_NEAR(items[3]->view->x, 300, 1e-9);
}

TEST_F(Controller, RepeatedSwipeCutsNothing) {
    cutter.addItem(piece);
    cutter.doCut({0, 330}, {540, 330});
    ASSERT_EQ(events, 1);
    const auto halves = cutter.items();
    ASSERT_EQ(halves.size(), 2u);
    const size_t children = board->numChildren();

    // The halves now cover y 290 to 320 and 340 to 370, so the line at 330 runs through the gap
    // between them.
    cutter.doCut({0, 330}, {540, 330});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(cutter.items(), halves);
    EXPECT_EQ(board->numChildren(), children);

    // a swipe that only enters a half (one crossing) changes nothing either
    cutter.doCut({0, 305}, {250, 305});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(cutter.items(), halves);
}

TEST_F(Controller, HalvesAreNotCutAgainBySameSwipe) {
    // Scaled three times, the piece spans x 200 to 500 on the stage; its unscaled halves stand
    // at 190 (x 0 to 16.7) and 210 (x 16.7 to 100), so the line x 250 still crosses half 2.
    view->scaleX = view->scaleY = 3;
    cutter.addItem(piece);
    cutter.doCut({250, 0}, {250, 900});
    EXPECT_EQ(events, 1);
    ASSERT_EQ(cutter.items().size(), 2u);
    // On the stage x 250 is local x 40 of half 2, which splits it into parts 23.3 and 60 wide.
    // Half 1 ends at x 206.7 and is missed, so 2 items become 3.
    cutter.doCut({250, 0}, {250, 900});  // a later swipe does cut it
    EXPECT_EQ(events, 2);
    EXPECT_EQ(cutter.items().size(), 3u);
}

TEST_F(Controller, SafeWithoutContainerOrAfterDestroy) {
    auto loose = CutItem::parseItem(makePiece());
    cutter.addItem(loose);
    cutter.addItem(nullptr);
    // This line would cross the loose piece at its own y 30, but without a container the piece is
    // not cut and no event is sent.
    cutter.doCut({-100, 30}, {500, 30});
    cutter.doCut({NAN, 30}, {500, 30});
    EXPECT_EQ(events, 0);
    EXPECT_EQ(cutter.items().size(), 1u);

    cutter.addItem(piece);
    cutter.destroy();
    cutter.doCut({0, 330}, {540, 330});
    cutter.addItem(piece);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(cutter.items().empty());
    // destroy() empties the list but leaves the views on the stage.
    EXPECT_EQ(view->parent(), board.get());
    EXPECT_TRUE(rt_.log().contains("after destroy"));
}

// ---------------------------------------------------------------- pixels on screen

uint32_t rgbAt(const rt::BitmapData& img, double x, double y) {
    return img.getPixel32(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
}

TEST_F(Controller, TwiceCutPieceShowsItsPixelsInsideItsOutlines) {
    cutter.addItem(piece);
    cutter.doCut({0, 330}, {540, 330});  // top half to (200, 290), bottom to (200, 310)
    ASSERT_EQ(cutter.items().size(), 2u);
    // a slanted swipe across the top half only: (30, 0) to (60, 30) in its space
    cutter.doCut({220, 280}, {270, 330});
    ASSERT_EQ(events, 2);
    ASSERT_EQ(cutter.items().size(), 3u);
    const auto& left = *cutter.items()[0];
    const auto& right = *cutter.items()[1];
    // The cut runs at 45 degrees, so a shift of 10 along its normal is about 7.07 on each axis:
    // left and down for the part with vertex 0, right and up for the other.
    const double d = 10 / std::sqrt(2.0);
    EXPECT_NEAR(left.view->x, 200 - d, 1e-9);
    EXPECT_NEAR(left.view->y, 290 + d, 1e-9);
    EXPECT_NEAR(right.view->x, 200 + d, 1e-9);
    EXPECT_NEAR(right.view->y, 290 - d, 1e-9);

    auto screen = rt::renderStage(rt_.stage(), 540, 960);
    auto at = [&](const CutItem& item, Point local) {
        Point s = item.view->localToGlobal(local);
        return rgbAt(*screen, s.x, s.y);
    };
    const auto& bottom = *cutter.items()[2];
    // In the piece's space the cut is x = 30 + y. At y 5 it stands at x 35, so (52, 5) lies in the
    // left piece's box, which reaches x 60, but outside its outline. At y 25 it stands at x 55,
    // which leaves (35, 25) out of the right piece. White at both spots shows that the images are
    // clipped to the outlines.
    struct Case {
        const char* what;
        const CutItem& item;
        Point local;
        uint32_t rgb;
    } cases[] = {
        {"left piece, inside, red quadrant", left, {10, 20}, kRed},
        {"left piece, inside near the cut", left, {40, 25}, kRed},
        {"left piece, in its box but beyond the cut", left, {52, 5}, 0xFFFFFF},
        {"right piece, inside, blue quadrant", right, {80, 10}, kBlue},
        {"right piece, inside, red quadrant", right, {45, 5}, kRed},
        {"right piece, in its box but before the cut", right, {35, 25}, 0xFFFFFF},
        {"bottom half, green", bottom, {20, 45}, kGreen},
        {"bottom half, yellow", bottom, {80, 55}, kYellow},
        {"gap between the top and bottom halves", bottom, {80, 27}, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(c.item, c.local), c.rgb);
    }
    // the old piece is gone from the screen: where it stood, below the cut line's gap
    EXPECT_EQ(rgbAt(*screen, 250, 335), 0xFFFFFFu);
}

}  // namespace
