// What the restaurant shows, read from its pixels: four customers who look apart, a face for
// each reaction while its word bubble shows, bubbles that stand clear of the head, cues only
// while what they point at answers, texts that can be read on what lies behind them.
#include <cmath>
#include <functional>

#include "kit/gesture_cue.h"
#include "kit/sushi_form.h"
#include "restaurant/customer_art.h"
#include "restaurant/shop_art.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "tests/restaurant_fixture.h"

using namespace restaurant_test;

namespace {

rt::Rect intersection(const rt::Rect& a, const rt::Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(0.0, r - l), std::max(0.0, bt - t)};
}
bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return intersection(a, b).width > 0 && intersection(a, b).height > 0;
}
std::string str(const rt::Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
}

double luminance(uint32_t argb) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(((argb >> 16) & 255) / 255.0) + 0.7152 * lin(((argb >> 8) & 255) / 255.0) +
           0.0722 * lin((argb & 255) / 255.0);
}
double contrast(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of pixels inside `box` that differ between two renders of the stage.
double differing(const rt::BitmapData& a, const rt::BitmapData& b, const rt::Rect& box) {
    int n = 0, d = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.right()); ++x, ++n)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++d;
    return n ? double(d) / n : 0;
}

void forEach(rt::Node& n, const std::function<void(rt::Node&)>& f) {
    f(n);
    if (auto* c = dynamic_cast<rt::Container*>(&n))
        for (auto& k : c->children()) forEach(*k, f);
}

bool shown(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible || p->alpha <= 0) return false;
    return true;
}

class RestaurantLook : public RestaurantFixture {
protected:
    std::shared_ptr<rt::BitmapData> shot() { return rt::renderStage(rt.stage(), 540, 960); }
    rt::Node& head() {
        auto* body = dynamic_cast<rt::Container*>(role().getChildByName("body"));
        EXPECT_NE(body, nullptr);
        return *body->getChildByName("head");
    }
    // The reaction clip the customer's `mc` shows, if any.
    rt::Clip* reaction() {
        if (mc().currentFrame() == 1 || mc().numChildren() == 0) return nullptr;
        return dynamic_cast<rt::Clip*>(mc().getChildAt(mc().numChildren() - 1));
    }
    // Whether a node draws anything: the stage drawn with it and drawn with it taken out.
    bool drawn(rt::Node& n) {
        auto with = shot();
        auto* parent = n.parent();
        size_t at = parent->getChildIndex(&n).value_or(0);
        auto keep = parent->removeChild(&n);
        auto without = shot();
        parent->addChildAt(keep, at);
        return differing(*with, *without, {0, 0, 540, 960}) > 0;
    }
    // A customer c standing at the counter, served a plate of type 1 (no order bubble).
    void atCounter(int c) {
        servingTurn(c, 1, {1, 2, 3, 0, 1, 2, 3}, {1, 1, 1, 1, 1, 1, 1});
        seconds(0.6);  // past the hand-over's black flash
    }
};

TEST_F(RestaurantLook, TheFourCustomersLookApart) {
    std::shared_ptr<rt::BitmapData> looks[5];
    rt::Rect box;
    for (int c = 1; c <= 4; ++c) {
        atCounter(c);
        box = role().getChildByName("hit1")->getBounds(nullptr);
        looks[c] = shot();
    }
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_GT(differing(*looks[a], *looks[b], box), 0.25) << "customers " << a << " and " << b;
}

TEST_F(RestaurantLook, EachReactionShowsItsFaceWhileItsWordBubbleShows) {
    const char* words[] = {"", "Yum!", "Hot!", "Wasabi!"};
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE("customer " + std::to_string(c));
        atCounter(c);
        const rt::Rect face = head().getBounds(nullptr);
        auto idle = shot();
        EXPECT_EQ(reaction(), nullptr);
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE("sauce " + std::to_string(s));
            mc().gotoAndStop(s + 1);
            frames(6);
            ASSERT_NE(reaction(), nullptr);
            auto face1 = shot();
            EXPECT_GT(differing(*idle, *face1, face), 0.08) << "the face does not change";
            rt::Node* bubble = reaction()->getChildByName("bubble");
            ASSERT_NE(bubble, nullptr);
            EXPECT_TRUE(drawn(*bubble));
            std::string text;
            forEach(*bubble, [&](rt::Node& n) {
                if (auto* t = dynamic_cast<rt::TextNode*>(&n)) text = t->text;
            });
            EXPECT_EQ(text, words[s]);
            // The reactions of the table end by themselves: the idle face comes back, and
            // the bubble goes with the reaction.
            if (c == 1 || s == 3) {
                frames(60);
                EXPECT_EQ(mc().currentFrame(), 1);
                EXPECT_EQ(reaction(), nullptr);
                EXPECT_EQ(differing(*idle, *shot(), face), 0);
            }
            mc().gotoAndStop(1);
            frames(1);
        }
    }
}

TEST_F(RestaurantLook, BubblesStandClearOfTheHead) {
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE("customer " + std::to_string(c));
        startAndOrder(c - 1, c);  // customer c walks in and orders
        ASSERT_EQ(role().currentFrame(), c);
        ASSERT_EQ(bubble().scaleX, 1);
        const rt::Rect order = bubble().getBounds(nullptr);
        EXPECT_FALSE(overlap(order, head().getBounds(nullptr))) << "the order bubble";
        EXPECT_LE(order.right(), 540) << "the order bubble leaves the screen";
        for (int s = 1; s <= 3; ++s) {
            mc().gotoAndStop(s + 1);
            // Through the pop, where the word bubble is largest, to where it rests.
            for (int f = 0; f < 8; ++f) {
                rt::Node* word = reaction()->getChildByName("bubble");
                ASSERT_NE(word, nullptr);
                const rt::Rect w = word->getBounds(nullptr);
                EXPECT_FALSE(overlap(w, head().getBounds(nullptr))) << "sauce " << s << " frame " << f;
                EXPECT_FALSE(overlap(w, order)) << "sauce " << s << " frame " << f;
                EXPECT_GE(w.x, 0) << "sauce " << s;
                frames(1);
            }
            mc().gotoAndStop(1);
        }
        startTurn(c, c);  // next
        seconds(0.1);
    }
}

TEST_F(RestaurantLook, TheTapCueShowsOnlyWhileTheBubbleAnswers) {
    rt::Node& hand = *part("handView");
    // Tapped while it pops in, the bubble has taken the order: no cue once it has popped.
    startTurn(0, 2);
    seconds(3.2);
    ASSERT_GT(bubble().scaleX, 0.2);
    ASSERT_LT(bubble().scaleX, 1);
    tap(bubble());
    seconds(1);
    ASSERT_EQ(bubble().scaleX, 1);
    EXPECT_FALSE(drawn(hand));

    // A fresh order: the cue points at the bubble.
    startTurn(1, 3);
    seconds(3.7);
    ASSERT_TRUE(drawn(hand));
    const rt::Rect b = bubble().getBounds(nullptr);
    const rt::Point tip = hand.localToGlobal({0, 0});
    EXPECT_TRUE(tip.x > b.x && tip.x < b.right() && tip.y > b.y + b.height / 2 && tip.y < b.bottom() + 20)
        << "the finger is not at the bubble";

    // The menu opened over the bubble hides it; closed again, the bubble still answers.
    tap(*part("menuBtn"));
    seconds(0.6);
    EXPECT_FALSE(drawn(hand));
    tap(*menu().getChildByName("closeBtn"));
    seconds(0.8);
    ASSERT_FALSE(menu().visible);
    EXPECT_TRUE(drawn(hand));

    // Once the bubble has answered, no cue points at it again, the menu opened and closed
    // or not.
    tap(bubble());
    seconds(0.6);
    EXPECT_FALSE(drawn(hand));
    tap(*part("menuBtn"));
    seconds(0.6);
    tap(*menu().getChildByName("closeBtn"));
    seconds(0.8);
    ASSERT_FALSE(menu().visible);
    EXPECT_FALSE(drawn(hand));
}

// The order bubble's tap cue in each language and for every type's name: through its loop
// the hand covers no letter of the name, and its words stand by the hand, on the screen and
// clear of the bubble, the customer and the framed print.
class RestaurantOrderCue : public RestaurantFixture, public ::testing::WithParamInterface<std::string> {
protected:
    RestaurantOrderCue() : RestaurantFixture(GetParam()) {}
};

TEST_P(RestaurantOrderCue, TheHandLeavesTheNameAndItsWordsStandOnTheWall) {
    auto* cue = dynamic_cast<rt::Container*>(part("handView"));
    ASSERT_NE(cue, nullptr);
    kit::GestureCue* gesture = nullptr;
    for (auto& k : cue->children())
        if (auto* g = dynamic_cast<kit::GestureCue*>(k.get())) gesture = g;
    ASSERT_NE(gesture, nullptr);
    rt::Node& hand = *gesture->getChildAt(gesture->numChildren() - 1);
    rt::Node* words = nullptr;
    for (auto& k : cue->children())
        if (k.get() != gesture) words = k.get();
    ASSERT_NE(words, nullptr);
    const rt::Point printAt = view().localToGlobal({kPrint.x, kPrint.y});
    const rt::Rect print{printAt.x, printAt.y, kPrint.width * kScale, kPrint.height * kScale};

    for (unsigned t = 1; t <= game::kSushiTypes; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        startAndOrder(t == 1 ? 0 : 1, t);
        ASSERT_TRUE(cue->visible);
        auto* pic = dynamic_cast<rt::Container*>(bubble().getChildByName("pic"));
        ASSERT_NE(pic, nullptr);
        auto* name = dynamic_cast<rt::TextNode*>(pic->getChildByName("instanceName"));
        ASSERT_NE(name, nullptr);
        // The letters: the line's own width, centred in the label.
        const rt::Rect box = name->getBounds(nullptr);
        rt::TextNode line(name->text, name->fontSize);
        line.bold = name->bold;
        line.fontFamily = name->fontFamily;
        ASSERT_TRUE(line.selfBounds() && name->selfBounds());
        const double inked = line.selfBounds()->width * box.width / name->selfBounds()->width;
        const rt::Rect letters{box.x + (box.width - inked) / 2, box.y, inked, box.height};
        for (int f = 1; f <= kit::GestureCue::kFrames; ++f) {
            gesture->gotoAndStop(f);
            EXPECT_FALSE(overlap(hand.getBounds(nullptr), letters))
                << "frame " << f << ": the hand " << str(hand.getBounds(nullptr)) << " covers the name "
                << str(letters);
        }
        gesture->play();
        const rt::Rect w = words->getBounds(nullptr);
        EXPECT_FALSE(overlap(w, print)) << str(w) << " on the print " << str(print);
        EXPECT_FALSE(overlap(w, bubble().getBounds(nullptr))) << "the words on the bubble";
        EXPECT_FALSE(overlap(w, role().getBounds(nullptr))) << "the words on the customer";
        // The hand drawn or not, pressed and lifted, the words' chip does not change.
        for (int f : {kit::GestureCue::kPressedFrame, kit::GestureCue::kFrames}) {
            gesture->gotoAndStop(f);
            auto with = rt::renderStage(rt.stage(), 540, 960);
            hand.visible = false;
            auto without = rt::renderStage(rt.stage(), 540, 960);
            hand.visible = true;
            EXPECT_EQ(differing(*with, *without, w), 0) << "frame " << f << ": the hand covers the words";
        }
        gesture->play();
        EXPECT_GE(w.x, 0);
        EXPECT_LE(w.right(), 540 - 10) << "the words reach the wall's edge";
        startTurn(t, t);  // the next customer
        seconds(0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RestaurantOrderCue, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return info.param == "en" ? "English" : "Chinese"; });

TEST_F(RestaurantLook, TheCoinCueStandsOnTheCoinStillToTap) {
    startAndOrder(0, 2);
    servingTurn(1, 2, {1}, {1});
    frames(7);
    rt::Node& cue = *part(RestaurantScene::kCoinCueName);
    EXPECT_FALSE(drawn(cue));
    serve(1);
    seconds(0.5);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("coin " + std::to_string(i));
        ASSERT_TRUE(drawn(cue));
        const rt::Rect c = coin(i).getBounds(nullptr);
        const rt::Point tip = cue.localToGlobal({0, 0});
        EXPECT_TRUE(tip.x > c.x && tip.x < c.right() && tip.y > c.y && tip.y < c.bottom()) << "not on the coin";
        tap(coin(i));
        frames(2);
    }
    EXPECT_FALSE(drawn(cue));
}

// The drag cue on every type's plate: its finger presses on the first piece, and through
// the loop of its animation it covers no other piece and not the customer's face; its words
// stand on one line clear of the plate.
TEST_F(RestaurantLook, TheDragCuePressesTheFirstPieceAndCoversNoOtherNorTheFace) {
    for (unsigned t = 1; t <= game::kSushiTypes; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const int n = kit::sushiForm(t).pieces;
        servingTurn(1, t, std::vector<int>(n, 1), std::vector<int>(n, 1));
        seconds(0.6);  // past the hand-over's black flash
        rt::Node& tip = *part("tip_drag");
        ASSERT_TRUE(tip.visible);
        EXPECT_TRUE(piece(1)->getBounds(nullptr).contains(dragCuePress())) << "the finger is not on piece 1";
        rt::Node* plate = tray().getChildByName("plate");
        ASSERT_NE(plate, nullptr);
        const rt::Rect face = head().getBounds(nullptr);
        // Pressed, gliding, arrived, lifted.
        for (int f : {kit::GestureCue::kPressedFrame, 15, 26, 30}) {
            dragGesture()->gotoAndStop(f);
            auto with = shot();
            tip.visible = false;
            auto without = shot();
            tip.visible = true;
            for (int i = 2; i <= n; ++i)
                EXPECT_EQ(differing(*with, *without, piece(i)->getBounds(nullptr)), 0)
                    << "frame " << f << " covers piece " << i;
            EXPECT_EQ(differing(*with, *without, face), 0) << "frame " << f << " covers the face";
        }
        dragGesture()->play();
        rt::TextNode* words = nullptr;
        forEach(tip, [&](rt::Node& part) {
            if (auto* tn = dynamic_cast<rt::TextNode*>(&part)) words = tn;
        });
        ASSERT_NE(words, nullptr);
        const rt::Rect w = words->getBounds(nullptr);
        EXPECT_LT(w.height, words->fontSize * kScale * 1.6) << "more than one line";
        EXPECT_FALSE(overlap(w, plate->getBounds(nullptr))) << "the words touch the plate";
    }
}

// Every text of the room, the customers, the cues and the coins against what is drawn
// behind it: the stage drawn without the text there.
TEST_F(RestaurantLook, TextsStandOutFromWhatLiesBehindThem) {
    auto check = [this](const std::string& when) {
        SCOPED_TRACE(when);
        std::vector<rt::TextNode*> texts;
        for (const char* name : {"role", "handView", "tip_drag", RestaurantScene::kCoinCueName, "coins", "menuBtn"})
            forEach(*part(name), [&](rt::Node& n) {
                auto* t = dynamic_cast<rt::TextNode*>(&n);
                if (t && shown(*t) && !t->text.empty()) texts.push_back(t);
            });
        ASSERT_FALSE(texts.empty());
        auto with = shot();
        for (rt::TextNode* t : texts) {
            t->visible = false;
            auto behind = shot();
            t->visible = true;
            const rt::Rect b = t->getBounds(nullptr);
            const uint32_t ink = 0xFF000000 | t->color;
            int glyph = 0, weak = 0;
            for (int y = std::max(0, int(b.y)); y < std::min(960, int(b.bottom()) + 1); ++y)
                for (int x = std::max(0, int(b.x)); x < std::min(540, int(b.right()) + 1); ++x) {
                    // Pixels wholly of the text's colour, where the text covers what is behind.
                    if (with->getPixel32(x, y) != ink || behind->getPixel32(x, y) == ink) continue;
                    ++glyph;
                    if (contrast(ink, behind->getPixel32(x, y)) < 4.5) ++weak;
                }
            EXPECT_GT(glyph, 10) << "\"" << t->text << "\" is not drawn";
            EXPECT_EQ(weak, 0) << "\"" << t->text << "\": " << weak << " of " << glyph << " pixels below 4.5:1";
        }
    };
    startAndOrder(0, 1);
    check("the order and its cue");
    servingTurn(1, 1, {1, 2, 3, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1});
    seconds(0.6);
    check("the drag cue");
    for (int s = 1; s <= 3; ++s) {
        mc().gotoAndStop(s + 1);
        frames(8);
        check("reaction " + std::to_string(s));
        mc().gotoAndStop(1);
    }
    for (int i = 1; i <= 7; ++i) serve(i);
    seconds(0.5);
    check("the coins");
}

}  // namespace
