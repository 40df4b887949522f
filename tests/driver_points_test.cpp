// The script driver presses where a node is drawn (@PATH), at a stage point (@X,Y), or where
// hit testing gives the node the pointer (PATH); and dumps a text node's text.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/driver.h"
#include "runtime/runtime.h"

namespace {

using namespace rt;

// The shape is drawn from the node's own origin and then moved by x and y, so its centre on the
// stage is (x + w / 2, y + h / 2). The target box gives (100 + 20, 600 + 20) = (120, 620), the
// point the tests look for.
std::shared_ptr<Node> box(const std::string& name, double x, double y, double w, double h) {
    auto n = make<Node>();
    n->graphics.beginFill(0x336699);
    n->graphics.drawRect(0, 0, w, h);
    n->graphics.endFill();
    n->name = name;
    n->x = x;
    n->y = y;
    return n;
}

// A button at (200, 300) 100 × 60 whose centre (250, 330) lies under a cover that takes the
// pointer (240 … 340 across); a target box further down; a hidden box; a text label.
struct PointsFixture : ::testing::Test {
    Runtime rt;
    std::ostringstream out;

    void SetUp() override {
        rt.modules().add("T", [] {
            auto root = make<Clip>();
            root->addChild(box("btn", 200, 300, 100, 60));
            // Added after the button and so drawn above it, which is why a press at (250, 330)
            // goes to the cover. Swapping the two would defeat the '@' test.
            root->addChild(box("cover", 240, 280, 100, 100));
            root->addChild(box("target", 100, 600, 40, 40));
            auto hidden = box("hidden", 0, 0, 10, 10);
            hidden->visible = false;
            root->addChild(hidden);
            // The text holds a quote, a backslash and a line break, the three characters whose
            // escaping the dump test checks.
            auto label = make<TextNode>("say \"hi\" \\ now\nnext");
            label->name = "label";
            root->addChild(label);
            for (auto* n :
                 {root->getChildByName("btn"), root->getChildByName("cover"), root->getChildByName("target")}) {
                for (const char* type : {ev::MouseDown, ev::MouseUp}) {
                    // The listener holds a plain pointer to the node it is registered on. It
                    // writes type, name and stage point, giving lines such as "mouseDown cover 250
                    // 330".
                    n->addListener(type, n, "", [n, type](Event& e) {
                        trace(type, {n->name, Trace::num(e.stageX), Trace::num(e.stageY)});
                    });
                }
            }
            return root;
        });
        rt.loader().load(
            "T", nullptr, [&](NodePtr r) { rt.stage().addChild(r); }, nullptr);
        // This boot step counts as frame 1 on the clock, which the frame check in the last test
        // includes.
        rt.step();
    }

    // Gives back the driver's result: 0 when the script ran through, 2 when a line stopped it.
    // Output gathers in out over several calls, so tests that need a fresh start clear it first.
    int play(const std::string& script) {
        std::istringstream in(script);
        ScriptDriver d(rt, out);
        return d.run(in);
    }
    bool has(const std::string& fragment) const { return out.str().find(fragment) != std::string::npos; }
};

TEST_F(PointsFixture, AtPathPressesTheCentreOfTheDrawnNodeWhateverTakesItThere) {
    ASSERT_EQ(play("tap @T/btn\n"), 0) << out.str();
    EXPECT_TRUE(has("mouseDown cover 250 330")) << out.str();
    // Has to be checked before the second tap, because output from both runs collects in the same
    // stream.
    EXPECT_FALSE(has("mouseDown btn"));
    // Without '@' the path keeps finding a point that the node itself takes.
    ASSERT_EQ(play("tap T/btn\n"), 0) << out.str();
    EXPECT_TRUE(has("mouseDown btn")) << out.str();
}

TEST_F(PointsFixture, PointCommandsTakeBothStageForms) {
    ASSERT_EQ(play("press @T/target\nrelease @120.5,620\n"
                   "drag @T/target @T/btn\n"
                   "swipe @T/target @250,330\n"
                   "move @T/btn\n"),
              0)
        << out.str();
    EXPECT_TRUE(has("mouseDown target 120 620")) << out.str();
    EXPECT_TRUE(has("mouseUp target 120.5 620"));
    EXPECT_EQ(rt.pointer().position().x, 250);
    EXPECT_EQ(rt.pointer().position().y, 330);
    // Both glides end on the cover over the button's centre.
    size_t ups = 0;
    // Counts matches by searching again from one character past the last hit. The drag names its
    // end by path and the swipe by numbers, yet both must release at the same point.
    for (size_t at = 0; (at = out.str().find("mouseUp cover 250 330", at)) != std::string::npos; ++at) ++ups;
    EXPECT_EQ(ups, 2u);
}

TEST_F(PointsFixture, BadPointsStopTheScriptNamingTheLine) {
    // A point with a comma is read as coordinates, so "@1,x" is a bad point, while "@3" has none
    // and is looked up as the path "3". Move accepts only the '@' forms, so a plain path is a bad
    // point there.
    const std::pair<const char*, const char*> cases[] = {
        {"tap @", "bad point \"@\""},
        {"press @1,x", "bad point \"@1,x\""},
        {"swipe @1,2 @3", "no node at path \"3\""},
        {"tap @T/nothing", "no node at path \"T/nothing\""},
        {"drag @T/btn @T/hidden", "node \"T/hidden\" is hidden"},
        {"move T/btn", "bad point \"T/btn\""},
    };
    for (auto& [line, error] : cases) {
        out.str("");
        EXPECT_EQ(play(std::string("frames 1\n") + line + "\n"), 2) << line;
        EXPECT_TRUE(has(std::string("script line 2: ") + error)) << line << " gave " << out.str();
    }
}

TEST_F(PointsFixture, DumpOfATextNodeEndsWithItsEscapedText) {
    // The result 2 is intended: the until line cannot come true within 0 frames, and its failure
    // message quotes the text checked last.
    ASSERT_EQ(play("dump T/label\ndump T/btn\nuntil T/label text=x 0\n"), 2);
    EXPECT_TRUE(
        has("T/label class=TextNode frame=1/1 visible=1 x=0 y=0 alpha=1 scaleX=1 scaleY=1 "
            "text=\"say \\\"hi\\\" \\\\ now\\nnext\"\n"))
        << out.str();
    EXPECT_TRUE(has("T/btn class=Node frame=1/1 visible=1 x=200 y=300 alpha=1 scaleX=1 scaleY=1\n"));
    EXPECT_TRUE(has("(it is \"say \\\"hi\\\" \\\\ now\\nnext\")\n"));  // still one line
}

}  // namespace

namespace {

TEST_F(PointsFixture, TrySkipsWhatIsNotThereAndStillFailsBadCommands) {
    ASSERT_EQ(play("try tap T/nothing\ntry tap @T/hidden\ntry alert 1\ntry dump T/none\ntry moves T/none 3\n"
                   "try tap @T/target\n"),
              0)
        << out.str();
    EXPECT_TRUE(has("mouseDown target 120 620"));
    EXPECT_EQ(rt.clock().frame(), 2u);  // the boot frame and the one tap
    // Try excuses a missing or hidden node, but not a malformed number or point, an absent or
    // unknown command, or an until that runs out, even when its node does not exist.
    for (const char* line : {"try frames x", "try tap @1,x", "try", "try bogus", "try until T/none x=1 0"}) {
        out.str("");
        EXPECT_EQ(play(line), 2) << line << " gave " << out.str();
    }
}

}  // namespace
