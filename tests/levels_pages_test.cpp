// The make-page toolkit: waiting frames, slides, drags and drop tests, the OK button, hints,
// the sparkle clips, the scrolling strip, item numbers and frame clamping.
#include "levels_test_support.h"

namespace levels::testing {
namespace {

using Pages = LevelFixture;

// The pointer helpers take root coordinates, while a node's x and y are relative to the page. Page
// position (-200, 450) becomes root (340, 1650), as the page's origin stands at root (540, 1200).
constexpr double kTool1X = kPageX - 200, kTool1Y = kPageY + 450;  // tool1 in root coordinates
constexpr double kWanX = kPageX, kWanY = kPageY - 300;            // wan in root coordinates

// The pour clip is given these five frames and steps its page at the last one, so the frame count
// sets how many ticks the waiting frame lasts.
std::shared_ptr<rt::ClipDef> fiveFrames() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(5);
    return d;
}

TEST_F(Pages, WaitingFrameEndsWhenAChildClipStepsTheNearestPage) {
    // Frame 2 waits on a pour clip inside a group; frame 3 waits on a small sparkle.
    auto extra = [](rt::ClipDef& d) {
        // The pour clip sits one level deep, inside a plain clip, so the step has to climb past a
        // parent that is no page and stop at the first page it meets.
        d.place(
            "group",
            [] {
                auto g = rt::make<rt::Clip>();
                g->addChild(rt::make<PourClip>(fiveFrames()));
                return g;
            },
            2, 2);
        // The sparkle spans frames 3 and 4, so the same clip is still there after it has stepped
        // the page and can be watched returning to rest.
        d.place(
            "shan", [] { return rt::make<SmallSparkleClip>(); }, 3, 4);
    };
    auto root = addLevel(rootWithPages(testTable(2), {pageFactory(5, {}, extra), pageFactory(3)}));
    TestPage* p = page(*root);
    p->okFun();
    ASSERT_EQ(p->currentFrame(), 2);
    // Three ticks leave a five-frame clip short of its last frame, so the page must still be
    // waiting here.
    rt.run(3);
    EXPECT_EQ(p->currentFrame(), 2);
    rt.run(2);  // the pour clip's last frame
    EXPECT_EQ(p->currentFrame(), 3);
    EXPECT_EQ(root->currentFrame(), 1);  // the page moved, not the root
    // The small sparkle rests on frame 1; played, it steps its page once, at its frame 27.
    auto* shan = p->as<rt::Clip>("shan");
    rt.run(3);
    EXPECT_EQ(shan->currentFrame(), 1);
    EXPECT_FALSE(shan->isPlaying());
    shan->play();
    // Playing starts from frame 1, so 27 - 2 = 25 ticks reach frame 26, one short of the frame
    // that steps the page. The single tick below makes the difference.
    rt.run(SmallSparkleClip::kStepFrame - 2);
    EXPECT_EQ(p->currentFrame(), 3);
    rt.step();
    EXPECT_EQ(shan->currentFrame(), SmallSparkleClip::kStepFrame);
    EXPECT_EQ(p->currentFrame(), 4);
    rt.run(10);
    EXPECT_EQ(shan->currentFrame(), 1);
    EXPECT_FALSE(shan->isPlaying());
    EXPECT_EQ(p->currentFrame(), 4);
    // Played again it steps once more.
    shan->gotoAndPlay(2);
    // Forty ticks are enough to pass frame 27 and come back to rest. A clip that looped instead
    // would step the page more than once in a longer run.
    rt.run(40);
    EXPECT_EQ(p->currentFrame(), 5);
    // The list of entered frames would show a skipped or repeated step that the final frame number
    // alone could hide.
    EXPECT_EQ(p->entered, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(Pages, ASecondSlideTakesOverAndOnlyItsEndStepsThePage) {
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(4)}));
    TestPage* p = page(*root);
    rt::Node* tool = p->get("tool1");
    p->wpMoveFun1(*tool, 100);
    // At 30 frames a second this is a third of the one-second slide, so the tool is under way and
    // the first slide's completion is still pending.
    rt.run(10);
    double mid = tool->x;
    p->wpMoveFun2(*tool, -1200);
    EXPECT_EQ(tool->x, mid);  // takes over where the tool stands
    // By now 10 + 29 = 39 frames have passed since the first slide began, more than its 30. The
    // page still being on frame 1 proves that the replaced slide's completion was dropped.
    rt.run(29);
    EXPECT_EQ(p->currentFrame(), 1);
    rt.run(2);
    EXPECT_EQ(p->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(tool->x, -1200);
    EXPECT_DOUBLE_EQ(tool->alpha, 0);  // the default slide-out fades
    // The extra wait would catch a late completion that steps the page a second time.
    rt.runSeconds(2);
    EXPECT_EQ(p->entered, (std::vector<int>{1, 2}));

    // A slide to where the tool already stands still takes 1 s and steps once.
    p->setSlideVariant({true, false});
    // The earlier slide-out left the tool at alpha 0. Under this variant a slide-in makes it
    // opaque at once, and the slide-out further down keeps it so.
    p->wpMoveFun1(*tool, -1200);
    EXPECT_DOUBLE_EQ(tool->alpha, 1);  // alpha 1 first
    // The distance is zero, from -1200 to -1200, yet the completion must not come early: a page
    // relies on the full second before its next frame.
    rt.run(29);
    EXPECT_EQ(p->currentFrame(), 2);
    rt.run(2);
    EXPECT_EQ(p->currentFrame(), 3);
    p->wpMoveFun2(*tool, 0);  // x only
    rt.runSeconds(1.1);
    EXPECT_EQ(p->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(tool->alpha, 1);
}

// A page whose slide completions put the node aside, as some pages do.
class AsidePage : public TestPage {
public:
    using TestPage::TestPage;
    // An override replaces the whole completion, so it has to call okFun itself or the page would
    // stay on its waiting frame. The x is set last, which lets it replace the slide's end
    // position.
    void slideOutDone(rt::Node& n) override {
        okFun(&n);
        n.x = 1080;
    }
};

TEST_F(Pages, SlideCompletionsArePerPage) {
    // The page is built by hand here because pageFactory makes plain TestPage objects, whose
    // completion leaves the node where the slide ended.
    auto root =
        addLevel(rootWithPages(testTable(1), {[] { return rt::make<AsidePage>(standardPageDef(3), nullptr); }}));
    TestPage* p = page(*root);
    // The slide ends at -1600 and the override puts the node at 1080, so the final x tells which
    // of the two had the last word.
    p->wpMoveFun2(*p->get("tool1"), -1600);
    rt.runSeconds(1.1);
    EXPECT_EQ(p->currentFrame(), 2);
    EXPECT_EQ(p->get("tool1")->x, 1080);
}

TEST_F(Pages, ToolDragMissesAnyNumberOfTimesThenHits) {
    int hits = 0, misses = 0;
    auto root =
        addLevel(rootWithPages(testTable(1), {pageFactory(3, [&](TestPage& p, int f) {
                                   // This callback runs for every frame the page enters. Without
                                   // the guard the hit's step to frame 2 would arm the tool again,
                                   // and the press at the end of the test would drag it.
                                   if (f != 1) return;
                                   DragOptions o;
                                   o.hint = p.get("tip_drag");
                                   o.onMiss = [&] { ++misses; };
                                   // The hit test looks at the tool where it has been dropped, so
                                   // it is asked at the release, before a miss sends the tool
                                   // home.
                                   p.armToolDrag(
                                       *p.get("tool1"), [&p] { return overlapTest(*p.get("tool1"), *p.get("wan")); },
                                       [&p, &hits] {
                                           ++hits;
                                           p.okFun();
                                       },
                                       o);
                               })}));
    TestPage* p = page(*root);
    rt::Node* tool = p->get("tool1");
    rt::Node* hint = p->get("tip_drag");
    EXPECT_TRUE(hint->visible);
    // Misses: over empty canvas, outside the page and beyond the screen's edge.
    std::pair<double, double> drops[] = {{900, 1800}, {1075, 1915}, {1079, 1}};
    for (auto [x, y] : drops) {
        press(kTool1X + 10, kTool1Y + 10);  // grabbed off-centre
        EXPECT_FALSE(hint->visible);
        moveTo(x, y);
        // The grab offset of 10 is kept for the whole drag: a pointer at root x 900 puts the tool
        // at 900 - 10 - 540 = 350 on the page.
        EXPECT_DOUBLE_EQ(tool->x, x - 10 - kPageX);  // follows with the grab offset
        release(x, y);
        // The tool returns to the exact position it was placed at, for any drop point, so misses
        // do not add up to a drift.
        EXPECT_EQ(tool->x, -200);
        EXPECT_EQ(tool->y, 450);
        EXPECT_EQ(p->currentFrame(), 1);
        EXPECT_FALSE(hint->visible);  // a miss does not bring the hint back
        rt.step();
    }
    EXPECT_EQ(misses, 3);
    // A drop whose box only just overlaps the target's box hits.
    press(kTool1X, kTool1Y);
    // The half widths add up to 50 + 100 = 150, so centres 149 apart still share one unit. The
    // tool is grabbed at its centre this time, which keeps the grab offset out of the sum.
    moveTo(kWanX + 149, kWanY);  // boxes 100 and 200 wide: 1 unit of overlap
    release(kWanX + 149, kWanY);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(p->currentFrame(), 2);
    // No more presses on the tool.
    double x = tool->x;
    // The press is aimed at where the tool stands after the hit, not at its old home. Otherwise it
    // could miss the tool and the check would pass without proving that the drag is disarmed.
    rt::Point at = tool->localToGlobal({0, 0});
    press(at.x, at.y);
    moveTo(100, 100);
    release(100, 100);
    EXPECT_EQ(tool->x, x);
    EXPECT_EQ(hits, 1);
}

TEST_F(Pages, BoxesThatOverlapWhereTheShapesDoNotStillHit) {
    auto root = addLevel(rootWithPages(testTable(1), simplePages(1)));
    TestPage* p = page(*root);
    auto ring = rt::make<rt::Node>();
    ring->graphics.beginFill(0x000000);
    // The long edge runs along x + y = 100, so a shape around (90, 90) stays clear of the filled
    // half while lying within the 100 by 100 box.
    ring->graphics.drawPolygon({{0, 0}, {100, 0}, {0, 100}});  // a triangle in the top-left half
    ring->graphics.endFill();
    auto other = rt::make<rt::Node>();
    art::box(other->graphics, 20, 20, 0);
    p->addChild(ring);
    p->addChild(other);
    other->x = 90;
    other->y = 90;  // inside the box, outside the triangle
    EXPECT_TRUE(overlapTest(*ring, *other));
    // Even a box centred on x 111 begins at 101, one unit beyond the ring's right edge at 100, so
    // now the boxes are apart too.
    other->x = 111;
    EXPECT_FALSE(overlapTest(*ring, *other));
}

TEST_F(Pages, LiftExactlyAtTheLineMisses) {
    int hits = 0;
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(3, [&](TestPage& p, int f) {
                                           if (f != 1) return;
                                           // The comparison is strict: the tool's page y has to be
                                           // less than 270. As y grows downwards, that means
                                           // higher on the screen than the line.
                                           p.armToolDrag(
                                               *p.get("tool1"), [&p] { return liftTest(*p.get("tool1"), p, 270); },
                                               [&] { ++hits; });
                                       })}));
    TestPage* p = page(*root);
    rt::Node* tool = p->get("tool1");
    press(kTool1X, kTool1Y);
    // Grabbing the tool at its centre makes its y equal to the pointer's page y, so it lands on
    // 270 exactly with no offset to allow for.
    moveTo(kTool1X, kPageY + 270);
    EXPECT_DOUBLE_EQ(tool->y, 270);
    release(kTool1X, kPageY + 270);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(tool->y, 450);
    press(kTool1X, kTool1Y);
    // Half a unit above the line is already enough, so fractional positions are compared as they
    // are and not rounded.
    moveTo(kTool1X, kPageY + 269.5);
    release(kTool1X, kPageY + 269.5);
    EXPECT_EQ(hits, 1);
}

TEST_F(Pages, CursorDragShowsTheContentsAgainOnAMiss) {
    int hits = 0;
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(3, [&](TestPage& p, int f) {
                                           if (f != 1) return;
                                           DragOptions o;
                                           o.hint = p.get("tip_drag");
                                           p.armCursorDrag(
                                               *p.as<rt::Container>("tool1"), *p.as<rt::Clip>("cai_mouse"), 2,
                                               [&p] { return overlapTest(*p.get("cai_mouse"), *p.get("wan")); },
                                               [&p, &hits] {
                                                   ++hits;
                                                   p.okFun();
                                               },
                                               o, 2);
                                       })}));
    TestPage* p = page(*root);
    auto* cursor = p->as<rt::Clip>("cai_mouse");
    // This child is what the tool holds. It is hidden while the cursor carries it, and whether it
    // comes back is what separates a miss from a hit.
    rt::Node* mc = p->as<rt::Container>("tool1")->getChildByName("mc");
    EXPECT_EQ(p->as<rt::Clip>("tip_drag")->currentFrame(), 2);
    // Two misses in a row show that the tool is ready for another try after each one, with its
    // contents and the cursor both put back.
    for (int i = 0; i < 2; ++i) {
        press(kTool1X + 5, kTool1Y + 5);
        EXPECT_FALSE(mc->visible);
        EXPECT_EQ(cursor->currentFrame(), 2);
        // Unlike a dragged tool, the cursor keeps no grab offset but centres on the pointer:
        // pressing 5 to the right of the tool's -200 gives -195.
        EXPECT_DOUBLE_EQ(cursor->x, -195);  // at the pointer
        moveTo(900, 1700);
        EXPECT_DOUBLE_EQ(cursor->x, 900 - kPageX);
        // The cursor takes no input: a press lands on what lies beneath it.
        EXPECT_NE(rt.pointer().targetAt({900, 1700}), cursor);
        release(900, 1700);
        EXPECT_TRUE(mc->visible);
        EXPECT_EQ(cursor->x, kCursorParkX);
        EXPECT_EQ(p->currentFrame(), 1);
    }
    press(kTool1X, kTool1Y);
    moveTo(kWanX, kWanY);
    release(kWanX, kWanY);
    EXPECT_EQ(hits, 1);
    // After a hit the contents have been used up, so the tool stays empty, while the cursor is
    // parked just as after a miss.
    EXPECT_FALSE(mc->visible);
    EXPECT_EQ(cursor->x, kCursorParkX);
    EXPECT_EQ(p->currentFrame(), 2);
}

TEST_F(Pages, OkButtonPressedWhileComingInGoesBackFromWhereItStands) {
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(3, [](TestPage& p, int f) {
                                           if (f != 1) return;
                                           // The button parks at -1400, goes back to -1350 after a
                                           // press and takes 1.0 second for a move. The two flags
                                           // together give a page click sound and a listener that
                                           // ends with the first press; the next test swaps both.
                                           p.ok.attach(p, *p.get("okBtn"), OkSpec{-1400, -1350, 1.0, true, false});
                                           // Parking and arming name no node, so attach has to
                                           // come first to tell the button which one it works on.
                                           p.ok.park();
                                           p.ok.arm([&p] {
                                               ++p.confirms;
                                               p.okFun();
                                           });
                                       })}));
    TestPage* p = page(*root);
    rt::Node* ok = p->get("okBtn");
    EXPECT_EQ(ok->y, kOkParkY);
    p->ok.show();
    // Thirty frames are the 1.0 second of the spec, so the move has just ended.
    rt.run(30);
    EXPECT_NEAR(ok->y, kOkShowY, 1e-6);
    // Shown: a repeated show changes nothing visible.
    p->ok.show();
    rt.run(30);
    EXPECT_NEAR(ok->y, kOkShowY, 1e-6);

    // Park again and press it while it comes in.
    p->ok.park();
    p->ok.show();
    // Eight of the thirty frames leave the button between its parking height and its shown height,
    // so the press below interrupts a running move.
    rt.run(8);
    double y = ok->y;
    EXPECT_GT(y, kOkParkY);
    EXPECT_LT(y, kOkShowY + 200);
    // The count is taken just before the tap and compared as a difference, so earlier sounds do
    // not matter.
    int clicks = soundCount("ClickSound");
    tapNode(*ok);
    EXPECT_EQ(p->confirms, 1);
    EXPECT_EQ(soundCount("ClickSound") - clicks, 1);  // the page's own sound (above the click line)
    EXPECT_EQ(p->currentFrame(), 2);
    rt.step();
    EXPECT_LT(ok->y, y + 60);  // heads back from where it stood
    rt.run(31);
    // The end height is the spec's second number, -1350, and not the parking height of -1400 from
    // which the button came in.
    EXPECT_NEAR(ok->y, -1350, 1e-6);
    // The press ended the listening.
    p->ok.show();
    // The button can still be shown after its press. Only the listener is gone, so the tap that
    // follows lands on it and confirms nothing.
    rt.run(31);
    tapNode(*ok);
    EXPECT_EQ(p->confirms, 1);
}

TEST_F(Pages, OkButtonThatKeepsItsListener) {
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(3, [](TestPage& p, int f) {
                                           if (f != 1) return;
                                           // With these flags the button makes no click sound and
                                           // goes on listening after a press. Its moves take 0.8
                                           // seconds, which is the 24 frames run below.
                                           p.ok.attach(p, *p.get("okBtn"), OkSpec{-1350, -1350, 0.8, false, true});
                                           p.ok.park();
                                           p.ok.arm([&p] { ++p.confirms; });
                                       })}));
    TestPage* p = page(*root);
    // The second round only confirms because the first press left the listener in place; arm is
    // called just once.
    for (int i = 0; i < 2; ++i) {
        p->ok.show();
        rt.run(24);
        EXPECT_NEAR(p->get("okBtn")->y, kOkShowY, 1e-6);
        tapNode(*p->get("okBtn"));
        rt.run(24);
        EXPECT_NEAR(p->get("okBtn")->y, -1350, 1e-6);
    }
    EXPECT_EQ(p->confirms, 2);
    EXPECT_EQ(soundCount("ClickSound"), 0);
}

TEST_F(Pages, BigSparkleAnnouncesAtEachPassOfFrame35) {
    auto shan = rt::make<BigSparkleClip>();
    // The clip stands on the bare stage with no page above it. It reports its end through an
    // event, so a page that wants it must listen.
    rt.stage().addChild(shan);
    int overs = 0;
    shan->addListener(kShanOver, nullptr, "", [&](rt::Event& e) {
        EXPECT_EQ(e.target, shan.get());
        ++overs;
    });
    rt.run(5);
    EXPECT_EQ(shan->currentFrame(), 1);
    EXPECT_FALSE(shan->isPlaying());
    EXPECT_GE(shan->totalFrames(), 35);
    shan->gotoAndPlay(2);
    // Starting on frame 2, 32 ticks reach frame 34. The one tick after the checks enters frame 35
    // and sends the event.
    rt.run(32);
    EXPECT_EQ(shan->currentFrame(), 34);
    EXPECT_EQ(overs, 0);
    rt.step();
    EXPECT_EQ(overs, 1);
    // A full clip length of further ticks takes it past its end to rest on frame 1. The count
    // stays at one, so it did not start another round.
    rt.run(BigSparkleClip::kFrames);
    EXPECT_EQ(shan->currentFrame(), 1);
    EXPECT_FALSE(shan->isPlaying());
    EXPECT_EQ(overs, 1);
    // Played from frame 1, then again from frame 2 before it gets to frame 35: one more.
    shan->play();
    // About twenty frames in, the clip has not reached frame 35, so the restart below cancels that
    // pass before it announces anything.
    rt.run(20);
    shan->gotoAndPlay(2);
    rt.run(BigSparkleClip::kFrames + 5);
    EXPECT_EQ(overs, 2);
}

TEST_F(Pages, TapRunStepsOncePerPassingTap) {
    int done = 0;
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(6, [&](TestPage& p, int f) {
                                           // The page enters frames 2, 3 and 4 through these very
                                           // taps. Arming on those frames as well would start a
                                           // new run of three each time.
                                           if (f == 1)
                                               p.armTapRun(
                                                   *p.get("tool1"), 3, [](rt::Event& e) { return e.stageY > 1640; },
                                                   [&] { ++done; });
                                       })}));
    TestPage* p = page(*root);
    // The tap lands at root y 1650 - 40 = 1610, which fails the test for more than 1640. Such a
    // tap must not use up one of the three.
    tap(kTool1X, kTool1Y - 40);  // on the tool, but failing the page's test
    EXPECT_EQ(p->currentFrame(), 1);
    // Three taps take the page from frame 1 to 4 and finish the run; the last two find nothing
    // armed, so the finish callback comes once.
    for (int i = 0; i < 5; ++i) tap(kTool1X, kTool1Y);
    EXPECT_EQ(p->currentFrame(), 4);
    EXPECT_EQ(done, 1);
}

TEST_F(Pages, StepOnPressAndDisarm) {
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(4, [](TestPage& p, int f) {
                                           if (f == 1) p.armStepOnPress(*p.get("tool1"));
                                           // The disarm happens as frame 2 is entered, which is
                                           // the result of the first press. The second tap
                                           // therefore hits the tool without stepping the page to
                                           // frame 3.
                                           if (f == 2) p.disarmTool(*p.get("tool1"));
                                       })}));
    TestPage* p = page(*root);
    tap(kTool1X, kTool1Y);
    tap(kTool1X, kTool1Y);
    EXPECT_EQ(p->currentFrame(), 2);
}

// A strip `tool3` at page y 600: icons c1 ... cN 130 apart in its child `icons`, each with a
// picture `mc` when asked for.
void placeIconStrip(rt::ClipDef& d, int count, bool pictures) {
    d.place("tool3",
            [count, pictures] {
                auto holder = std::static_pointer_cast<rt::Container>(boxContainer(1000, 120, 0xDDDDDD));
                // The icons have a container of their own so that scrolling can move them while
                // the strip's background stays in place.
                auto icons = rt::make<rt::Container>();
                icons->name = "icons";
                for (int i = 1; i <= count; ++i) {
                    auto icon = std::static_pointer_cast<rt::Container>(boxContainer(100, 100, 0x4466AA));
                    icon->name = "c" + std::to_string(i);
                    // The picture lies on top of its icon, so a press in the middle lands on the
                    // picture. It lets a test check that the strip still reports the icon.
                    if (pictures) {
                        auto pic = boxNode(60, 60, 0xFFFFFF);
                        pic->name = "mc";
                        icon->addChild(pic);
                    }
                    // Positions count from the strip's centre: c1 stands at -450, c2 at -320, c3
                    // at -190, and the eighth at 460.
                    icon->x = -450 + (i - 1) * 130;
                    icons->addChild(icon);
                }
                holder->addChild(icons);
                return holder;
            },
            1, 1, {1, 0, 600, 1, 1, 0, 1});
}

// The page's scrolling strip on that strip, scrolling left as far as -300.
void attachIconStrip(TestPage& p) {
    auto* holder = p.as<rt::Container>("tool3");
    // The child is looked up by the name placeIconStrip gives it, and the cast is unchecked, so
    // this helper only fits a page built with that strip.
    p.strip.attach(p, *holder, *static_cast<rt::Container*>(holder->getChildByName("icons")), -300);
}

TEST_F(Pages, ScrollingStripMovesSidewaysWithinItsBounds) {
    auto extra = [](rt::ClipDef& d) { placeIconStrip(d, 8, true); };
    rt::Node* released = nullptr;
    // It starts as true, the opposite of what a plain tap should report, so the later check shows
    // that the release handler really set it.
    bool scrolled = true;
    int moves = 0;
    auto root = addLevel(rootWithPages(testTable(1), {pageFactory(
                                                         1,
                                                         [&](TestPage& p, int) {
                                                             attachIconStrip(p);
                                                             StripHandlers h;
                                                             h.onMove = [&](rt::Event&) { ++moves; };
                                                             h.onRelease = [&](rt::Node* n, bool s) {
                                                                 released = n;
                                                                 scrolled = s;
                                                             };
                                                             p.strip.arm(h);
                                                         },
                                                         extra)}));
    TestPage* p = page(*root);
    auto* icons = static_cast<rt::Container*>(p->as<rt::Container>("tool3")->getChildByName("icons"));
    // Icon c2 stands at root x 540 - 320 = 220, y 1800. A tap without moving chooses it.
    tap(220, 1800);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->name, "c2");  // the icon itself, not its picture
    EXPECT_EQ(p->strip.iconOf(released), released);
    EXPECT_FALSE(scrolled);
    // Dragged far to the left and up: x stops at the bound, y stays.
    press(220, 1800);
    // The pointer moves 620 to the left, far more than the strip allows, so the icons stop at
    // -300. The upward part of the move is ignored.
    moveTo(-400, 1500);
    EXPECT_EQ(icons->x, -300);
    EXPECT_EQ(icons->y, 0);
    moveTo(900, 1850);
    EXPECT_EQ(icons->x, 0);
    // Scrolling is measured from the press, not from the last position: 100 - 220 = -120. The
    // distance lost at either bound does not shift the icons afterwards.
    moveTo(100, 1800);
    EXPECT_EQ(icons->x, -120);
    release(100, 1800);
    EXPECT_TRUE(scrolled);
    EXPECT_GE(moves, 3);
    // After the release the moves are not heard any more.
    int heard = moves;
    moveTo(500, 500);
    EXPECT_EQ(moves, heard);
    // The pull test: the pointer above the line while an icon is pressed.
    EXPECT_TRUE(pullTest(519, 520, released, "c"));
    // The line itself does not count as pulled, as the pointer must be strictly above 520. The
    // next two calls fail for another reason: a node without the prefix, and no node at all.
    EXPECT_FALSE(pullTest(520, 520, released, "c"));
    EXPECT_FALSE(pullTest(100, 520, icons, "c"));
    EXPECT_FALSE(pullTest(100, 520, nullptr, "c"));
}

TEST_F(Pages, PullingAnIconOutOfTheStripDragsTheCursor) {
    auto extra = [](rt::ClipDef& d) { placeIconStrip(d, 4, false); };
    std::vector<int> chosen;
    auto root =
        addLevel(rootWithPages(testTable(1), {pageFactory(
                                                 1,
                                                 [&](TestPage& p, int) {
                                                     attachIconStrip(p);
                                                     // The handlers run long after this callback has
                                                     // returned, so what they share is held by shared
                                                     // pointers. Plain locals captured by reference would
                                                     // be gone by then.
                                                     auto pressed = std::make_shared<rt::Node*>(nullptr);
                                                     auto pulled = std::make_shared<bool>(false);
                                                     StripHandlers h;
                                                     h.onPress = [pressed, pulled](rt::Node* n) {
                                                         *pressed = n;
                                                         *pulled = false;
                                                     };
                                                     h.onMove = [&p, pressed, pulled](rt::Event&) {
                                                         // A press can turn into a pull only once. The flag
                                                         // also keeps later moves from setting up the cursor
                                                         // again when the pointer is already above the line.
                                                         if (*pulled || !pullTest(p.pointer().y, 520, *pressed, "c"))
                                                             return;
                                                         *pulled = true;
                                                         // Scrolling stops before the cursor takes over;
                                                         // otherwise each sideways move towards the target
                                                         // would drag the icons along as well.
                                                         p.strip.stopScrolling();
                                                         auto* cursor = p.as<rt::Clip>("cai_mouse");
                                                         // The icon's number picks the cursor's frame, so c3
                                                         // shows frame 3. The result can be used directly
                                                         // because this strip holds c1 to c4 and the limit is
                                                         // 4.
                                                         showFrame(*cursor, *itemNumber((*pressed)->name, "c", 4));
                                                         followPointer(*cursor);
                                                     };
                                                     h.onRelease = [&p, &chosen, pulled](rt::Node* n, bool) {
                                                         auto* cursor = p.as<rt::Clip>("cai_mouse");
                                                         cursor->stopDrag();
                                                         // The overlap has to be read before the next line
                                                         // parks the cursor, since parking moves it away from
                                                         // the drop point. A release without a pull never
                                                         // counts as a hit.
                                                         bool hit = *pulled && overlapTest(*cursor, *p.get("wan"));
                                                         cursor->x = kCursorParkX;
                                                         if (!hit) return;
                                                         if (auto num = itemNumber(n->name, "c", 4))
                                                             chosen.push_back(*num);
                                                     };
                                                     p.strip.arm(h);
                                                 },
                                                 extra)}));
    TestPage* p = page(*root);
    auto* icons = static_cast<rt::Container*>(p->as<rt::Container>("tool3")->getChildByName("icons"));
    // c3 stands at root x 540 - 190 = 350, y 1800. Pulled up past the line, then sideways:
    // the strip stays where the pull began and the cursor follows.
    press(350, 1800);
    // Page y is 1750 - 1200 = 550, still below the line at 520, so this move only scrolls: 340 -
    // 350 = -10.
    moveTo(340, 1750);
    EXPECT_EQ(icons->x, -10);
    moveTo(340, kPageY + 519);
    // If the strip were still scrolling, this move to x 540 would push the icons to their right
    // bound at 0. Their staying at -10 shows that the pull ended it.
    moveTo(kWanX, kWanY);
    EXPECT_EQ(icons->x, -10);
    EXPECT_EQ(p->as<rt::Clip>("cai_mouse")->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(p->get("cai_mouse")->x, 0);
    release(kWanX, kWanY);
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(p->get("cai_mouse")->x, kCursorParkX);
    // Pressing the strip and moving sideways below the line only scrolls it.
    press(350, 1800);
    // The icons still stand at -10 from the first gesture, so c3 is now centred on 340 and a press
    // at 350 is well inside it. At page y 590 the pointer stays below the line.
    moveTo(200, 1790);
    release(200, 1790);
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(p->get("cai_mouse")->x, kCursorParkX);
}

TEST(PageNames, ItemNumberOnlyForThePrefixFollowedByDigitsInRange) {
    // The limit is inclusive, leading zeros are accepted, as c007 gives 7, and whatever follows
    // the prefix must be digits to the end. A number too long for an int gives no value instead of
    // a wrapped one.
    struct Case {
        const char* name;
        const char* prefix;
        int max;
        std::optional<int> n;
    } cases[] = {
        {"p1", "p", 3, 1},
        {"p3", "p", 3, 3},
        {"p4", "p", 3, std::nullopt},
        {"p0", "p", 3, std::nullopt},
        {"p", "p", 3, std::nullopt},
        {"p-1", "p", 3, std::nullopt},
        {"p+1", "p", 3, std::nullopt},
        {"p2x", "p", 3, std::nullopt},
        {"px2", "p", 3, std::nullopt},
        {"ss12", "ss", 12, 12},
        {"ss1", "s", 12, std::nullopt},
        {"instance12", "p", 99, std::nullopt},
        {"c007", "c", 9, 7},
        {"c99999999999999", "c", 1000, std::nullopt},
        {"P1", "p", 3, std::nullopt},
        {" p1", "p", 3, std::nullopt},
        {"p1 ", "p", 3, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(itemNumber(c.name, c.prefix, c.max), c.n) << c.name;
}

TEST_F(Pages, FrameFieldsAreClampedIntoTheClip) {
    auto clip = std::static_pointer_cast<rt::Clip>(framesClip(4, 10));
    EXPECT_EQ(clampFrame(*clip, 0), 1);
    EXPECT_EQ(clampFrame(*clip, -5), 1);
    EXPECT_EQ(clampFrame(*clip, 3), 3);
    EXPECT_EQ(clampFrame(*clip, 9), 4);
    // This is the largest unsigned 32-bit value. It has to be clamped as a large number to the
    // last frame; narrowed to a signed int first, it would turn into -1 and give frame 1.
    EXPECT_EQ(clampFrame(*clip, 4294967295LL), 4);
    showFrame(*clip, 7);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Pages, PageThatLeavesItsRootKeepsNoListenersOrTweens) {
    int releases = 0, completions = 0;
    auto root = addLevel(
        rootWithPages(testTable(2), {pageFactory(3,
                                                 [&](TestPage& p, int f) {
                                                     if (f != 1) return;
                                                     // The hit test always fails and the hit handler is
                                                     // empty: this drag exists only to be in progress
                                                     // when the page leaves.
                                                     p.armToolDrag(*p.get("tool1"), [] { return false; }, {});
                                                     p.wpMoveFun1(*p.get("wan"), 300);
                                                     // The listener sits on the display root, which
                                                     // outlives the page, but is registered with the page
                                                     // as its owner. That owner is what allows it to be
                                                     // removed when the page goes.
                                                     displayRoot().addListener(rt::ev::MouseUp, &p, "",
                                                                               [&](rt::Event&) { ++releases; });
                                                     rt::clock().delay(&p, 100, [&] { ++completions; });
                                                 }),
                                     pageFactory(3)}));
    TestPage* first = page(*root);
    // The page leaves while its tool is being dragged: the release touches nothing of it.
    press(kTool1X, kTool1Y);
    // The page leaves in the middle of the drag, with the slide and the delay still pending. The
    // pointer to it is not used after this line.
    first->stepRoot();
    release(10, 1900);
    EXPECT_EQ(releases, 0);
    // Two seconds are longer than the one-second slide, so a tween or delay that had survived its
    // page would have ended by now.
    rt.runSeconds(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(page(*root)->entered, std::vector<int>{1});  // the first page's slide never stepped
    // The counts are taken across the whole runtime, so they also catch leftovers that did no
    // visible harm during the run.
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
    EXPECT_EQ(displayRoot().listenerCount(rt::ev::MouseUp), 0u);
}

}  // namespace
}  // namespace levels::testing
