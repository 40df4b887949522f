/*
 * Shows alerts through the runtime's alert service and checks what the player sees and what the
 * callbacks get. The overlay is a node on the stage, so it is tested like one: by its place among
 * the children, by the rendered pixels, and by touches sent through the pointer. Answers arrive
 * either as a touch on a button or as a press by number, and counters in the fixture record which
 * callback ran. Changes to the stage's children are checked after a step of the runtime, while the
 * open state and the callbacks are checked at once.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include "platform/alert_overlay.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

class PlatformAlert : public ::testing::Test {
protected:
    // The service goes in before the runtime is built, because the runtime takes its services at
    // construction. The raw pointer outlives the local services only through the share of the
    // service that the runtime keeps.
    PlatformAlert() {
        auto s = rt::Services::inMemory();
        s.alert = std::make_shared<platform::OverlayAlertService>();
        runtime = std::make_unique<rt::Runtime>(rt::RuntimeConfig{540, 960}, s);
        alerts = static_cast<platform::OverlayAlertService*>(s.alert.get());
        // A game node under the alert that counts the presses it gets.
        game = rt::make<rt::Container>();
        // The fill covers the whole stage, so a touch anywhere outside the alert would land on
        // this node if the alert let it through. The dimming check compares against the same
        // colour.
        game->graphics.beginFill(0x3366CC);
        game->graphics.drawRect(0, 0, 540, 960);
        game->graphics.endFill();
        game->addListener(rt::ev::MouseDown, nullptr, "", [this](rt::Event&) { ++gamePresses; });
        runtime->stage().addChild(game);
    }
    // The title is empty; answering with button 1 raises `first`, with button 2 `second`.
    rt::AlertSpec giveUp() {
        return {"", "你确定要放弃本次制作吗？", "继续", "放弃", [this] { ++first; }, [this] { ++second; }};
    }
    // The centre is taken before the touch, so the node is not needed again once the answer may
    // have removed it. Down and up at one point make a tap without a frame in between.
    void tap(rt::Node& n) {
        rt::Point c = n.getBounds(nullptr).center();
        runtime->pointer().touchDown(c.x, c.y);
        runtime->pointer().touchUp(c.x, c.y);
    }
    // Looks the button up afresh in the newest alert, so it follows whatever is open now. An alert
    // must be open; null means that the button was left out.
    rt::Node* button(int n) {
        auto* box = alerts->overlay()->child<rt::Container>("alertBox");
        return box ? box->getChildByName("button" + std::to_string(n)) : nullptr;
    }

    std::unique_ptr<rt::Runtime> runtime;
    platform::OverlayAlertService* alerts = nullptr;
    std::shared_ptr<rt::Container> game;
    int gamePresses = 0, first = 0, second = 0;
};

TEST_F(PlatformAlert, ModalOverlayTakesThePointerAndAButtonAnswers) {
    rt::services().alert->show(giveUp());
    ASSERT_TRUE(alerts->isOpen());
    auto* overlay = alerts->overlay();
    ASSERT_NE(overlay, nullptr);
    auto& stage = runtime->stage();
    // The last child is drawn on top, so this is the topmost place.
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), overlay);
    EXPECT_EQ(overlay->graphics.bounds(), (rt::Rect{0, 0, 540, 960}));  // the dim layer

    // Drawn: the game shows dimmed around a white box.
    auto img = rt::renderStage(stage, 540, 960);
    // The mask drops the alpha byte. Blue is 0xCC (204) in the undimmed game, so a value between
    // 0x20 (32) and 204 means darkened but still showing through.
    uint32_t dim = img->getPixel32(20, 20) & 0xFFFFFF, gameColor = 0x3366CC;
    EXPECT_LT(dim & 0xFF, gameColor & 0xFF);
    EXPECT_GT(dim & 0xFF, 0x20u);
    // The sample lies 12 pixels in from the left edge at half height, on the box's own background.
    rt::Rect box = alerts->overlay()->getChildByName("alertBox")->getBounds(nullptr);
    EXPECT_EQ(img->getPixel32(static_cast<int>(box.x + 12), static_cast<int>(box.center().y)) & 0xFFFFFF, 0xFFFFFFu);

    int stagePresses = 0;
    // The stage is the overlay's parent, so a count of zero shows that the press does not travel
    // up past the overlay either.
    stage.addListener(rt::ev::MouseDown, nullptr, "", [&](rt::Event&) { ++stagePresses; });
    runtime->pointer().touchDown(20, 20);  // on the dim layer, over the game
    runtime->pointer().touchUp(20, 20);
    EXPECT_EQ(gamePresses, 0);
    EXPECT_EQ(stagePresses, 0);
    EXPECT_TRUE(alerts->isOpen());

    ASSERT_NE(button(1), nullptr);
    ASSERT_NE(button(2), nullptr);
    tap(*button(2));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(alerts->isOpen());
    EXPECT_TRUE(runtime->trace().contains("alertAnswer 放弃"));
    // The alert counts as closed at once, but its node is only expected to be gone from the stage
    // after a step; the game node is then the one child left.
    runtime->step();
    EXPECT_EQ(stage.numChildren(), 1u);
    // The same point now reaches the game, which shows that the earlier zero came from the alert
    // and not from a missed touch.
    runtime->pointer().touchDown(20, 20);
    EXPECT_EQ(gamePresses, 1);
}

TEST_F(PlatformAlert, PressByNumberStaysOnTopAndStacks) {
    rt::services().alert->show(giveUp());
    // The game adds a node on top later: the alert goes back above it.
    auto late = rt::make<rt::Container>();
    runtime->stage().addChild(late);
    runtime->step();
    auto& stage = runtime->stage();
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), alerts->overlay());

    int quitYes = 0;
    rt::services().alert->show({"提示", "确定要退出吗？", "确定", "取消", [&] { ++quitYes; }, nullptr});
    // With two alerts open, overlay() gives the newer one. After another node is added and a step
    // is run, both must be back above it in their old order, the older at n - 2 and the newer at n
    // - 1.
    auto* newest = alerts->overlay();
    runtime->stage().addChild(rt::make<rt::Container>());
    runtime->step();
    size_t n = stage.numChildren();
    EXPECT_EQ(stage.getChildAt(n - 1), newest);
    EXPECT_EQ(stage.getChildAt(n - 2)->name, "alertOverlay");

    EXPECT_TRUE(rt::services().alert->press(1));  // the newest first
    EXPECT_EQ(quitYes, 1);
    EXPECT_EQ(alerts->current()->message, "你确定要放弃本次制作吗？");
    // A number without a button answers false and leaves the alert open, which is why the next
    // press(1) still succeeds. The last press fails because nothing is open any more.
    EXPECT_FALSE(rt::services().alert->press(3));
    EXPECT_TRUE(rt::services().alert->press(1));
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(rt::services().alert->press(1));
}

TEST_F(PlatformAlert, EmptyLabelsLeaveButtonsOutButOneAlwaysCloses) {
    // The remaining button keeps its number: with the first label empty, "Go" is still button 2
    // and still runs the second callback.
    rt::services().alert->show({"t", "m", "", "Go", nullptr, [&] { ++second; }});
    EXPECT_EQ(button(1), nullptr);
    ASSERT_NE(button(2), nullptr);
    tap(*button(2));
    EXPECT_EQ(second, 1);
    // With both labels empty button 1 is made all the same, since a modal alert without a button
    // could not be closed by touch. Its callback is null and the tap must still close it.
    rt::services().alert->show({"t", "m", "", "", nullptr, nullptr});
    ASSERT_NE(button(1), nullptr);
    tap(*button(1));
    EXPECT_FALSE(alerts->isOpen());
}

// Every character of the alert texts has a glyph, Chinese ones from the Chinese font.
TEST_F(PlatformAlert, ChineseAndLatinTextsHaveGlyphs) {
    rt::services().alert->show(
        {"Quit? 退出", "你确定要放弃本次制作吗？ Are you sure?", "继续", "放弃", nullptr, nullptr});
    std::vector<const rt::TextNode*> texts;
    std::function<void(const rt::Node&)> collect = [&](const rt::Node& n) {
        if (auto* t = dynamic_cast<const rt::TextNode*>(&n)) texts.push_back(t);
        if (auto* c = dynamic_cast<const rt::Container*>(&n))
            for (auto& ch : c->children()) collect(*ch);
    };
    collect(*alerts->overlay());
    // Title, message and two button labels make four.
    ASSERT_GE(texts.size(), 4u);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    for (auto* t : texts) {
        PangoLayout* layout = pango_layout_new(ctx);
        PangoFontDescription* fd = pango_font_description_from_string(t->fontFamily.c_str());
        // The absolute size is in Pango units, 1024 to a pixel: a font size of 20 becomes 20480.
        pango_font_description_set_absolute_size(fd, t->fontSize * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_layout_set_text(layout, t->text.c_str(), -1);
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << t->text;
        // Chinese runs are set in the Chinese font, not in a fallback of the Latin one.
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            // Pango gives a null run at the end of each line. In a do-while loop `continue` goes
            // to the condition, so the iterator still moves on.
            if (!run) continue;
            // The item's offset counts bytes, not characters, so it can be added directly to the
            // UTF-8 text.
            const char* start = t->text.c_str() + run->item->offset;
            gunichar ch = g_utf8_get_char(start);
            // The run's first character decides. Latin text lies below 0x3000 and is skipped,
            // while the full-width question mark (U+FF1F) lies above it and must come from the
            // Chinese font too.
            if (ch < 0x3000) continue;
            PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
            // The family name belongs to the description, so it is copied before the description
            // is freed.
            std::string family = pango_font_description_get_family(used);
            EXPECT_NE(family.find("WenQuanYi"), std::string::npos) << t->text << ": " << family;
            pango_font_description_free(used);
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
        pango_font_description_free(fd);
        g_object_unref(layout);
    }
    g_object_unref(ctx);
}

}  // namespace
