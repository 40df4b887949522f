// The real game on screens of every shape: the bands outside the canvas show the host's dark
// frame, what a module keeps outside its canvas is neither drawn there nor reached by a press
// there, and the cover takes the presses on its canvas that miss its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/rice_crafter_new.h"
#include "runtime/bitmap.h"
#include "runtime/driver.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

constexpr uint32_t kStageBackground = 0xFFFFFFFF;
constexpr uint32_t kBand = 0xFF000000 | game::RiceCrafterNew::kBandColour;

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{540, 960}, {540, 1200}, {1080, 2400}, {768, 1024}, {960, 960}};

std::string nameOf(const Screen& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The whole game, booted as the binary boots it, on one screen.
struct Game {
    std::unique_ptr<rt::Runtime> rt;
    game::RiceCrafterNew* host = nullptr;

    explicit Game(const Screen& s) : rt(std::make_unique<rt::Runtime>(rt::RuntimeConfig{s.w, s.h})) {
        game::bootGame(*rt);
        host = dynamic_cast<game::RiceCrafterNew*>(rt->stage().getChildAt(0));
        rt->run(5);
    }
    rt::Node* at(const std::string& path) { return rt::findPath(rt->stage(), path); }
    void tapAt(rt::Point p) {
        rt->pointer().touchDown(p.x, p.y);
        rt->pointer().touchUp(p.x, p.y);
    }
    // Where the node is drawn on the stage: the centre of its bounds.
    static rt::Point drawnAt(const rt::Node& n) { return n.getBounds(nullptr).center(); }
    bool traced(const std::string& what) const {
        for (const auto& l : rt->trace().lines())
            if (l.find(what) != std::string::npos) return true;
        return false;
    }
    void agreeToThePrivacyPolicy() {
        rt->runSeconds(1);
        rt::Node* agree = at("Main/**/readBtn");
        ASSERT_NE(agree, nullptr);
        tapAt(drawnAt(*agree));
        rt->runSeconds(1.5);
        ASSERT_TRUE(traced("agree Main"));
    }
    void start() {
        rt::Node* startBtn = at("Main/**/startBtn");
        ASSERT_NE(startBtn, nullptr);
        tapAt(drawnAt(*startBtn));
        rt->runSeconds(4);
        ASSERT_TRUE(traced("startGame Main"));
    }
    // The canvas rectangle on the stage.
    rt::Rect canvas() const {
        double s = host->scaleRate();
        return {host->canvasX(), host->canvasY(), 1080 * s, 1920 * s};
    }
    std::vector<rt::Node*> moduleRoots() const {
        std::vector<rt::Node*> roots{host->mainRoot(), host->eatRoot()};
        for (unsigned t = 1; t <= 11; ++t) roots.push_back(host->levelRoot(t));
        return roots;
    }
};

// Stage points in the bands outside the canvas, a grid's worth and the corners.
std::vector<rt::Point> bandPoints(const Game& g) {
    const rt::Stage& st = g.rt->stage();
    const rt::Rect c = g.canvas();
    std::vector<rt::Point> out;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            rt::Point p{0.5 + (st.stageWidth - 1.0) * i / n, 0.5 + (st.stageHeight - 1.0) * j / n};
            bool inside = p.x > c.x - 1 && p.x < c.right() + 1 && p.y > c.y - 1 && p.y < c.bottom() + 1;
            if (!inside) out.push_back(p);
        }
    }
    return out;
}

void forEachNode(rt::Node& n, const std::function<void(rt::Node&)>& f) {
    f(n);
    if (auto* c = dynamic_cast<rt::Container*>(&n))
        for (auto& k : c->children()) forEachNode(*k, f);
}

// No band point reaches a module: no press targets a node of one, and no node of one says
// that it covers the point.
void expectBandsTakeNoPress(Game& g, const std::string& phase) {
    SCOPED_TRACE(phase);
    for (rt::Point p : bandPoints(g)) {
        rt::Node* t = g.rt->pointer().targetAt(p);
        EXPECT_TRUE(t == nullptr || t->moduleContext() == nullptr)
            << "a press at " << p.x << "," << p.y << " reaches " << t->name << " of " << t->moduleContext()->name();
        int hits = 0;
        std::string first;
        for (rt::Node* root : g.moduleRoots()) {
            if (!root) continue;
            forEachNode(*root, [&](rt::Node& n) {
                if (n.hitTestPoint(p.x, p.y, true) || n.hitTestPoint(p.x, p.y, false)) {
                    if (!hits++) first = n.name;
                }
            });
        }
        EXPECT_EQ(hits, 0) << "nodes hit at " << p.x << "," << p.y << ", the first " << first;
    }
}

// Every pixel of the bands shows the host's frame colour, and none of the canvas does.
void expectBandsPlain(Game& g, const std::string& phase) {
    SCOPED_TRACE(phase);
    const rt::Stage& st = g.rt->stage();
    auto img = rt::renderStage(st, st.stageWidth, st.stageHeight, kStageBackground);
    const rt::Rect c = g.canvas();
    int wrong = 0, framed = 0;
    for (int y = 0; y < st.stageHeight; y += 2) {
        for (int x = 0; x < st.stageWidth; x += 2) {
            bool band = x + 1 <= c.x || x >= c.right() || y + 1 <= c.y || y >= c.bottom();
            bool canvas = x >= c.x + 1 && x + 1 <= c.right() - 1 && y >= c.y + 1 && y + 1 <= c.bottom() - 1;
            uint32_t p = img->getPixel32(x, y);
            if (band && p != kBand) ++wrong;
            if (canvas && p == kBand) ++framed;
        }
    }
    EXPECT_EQ(wrong, 0) << "band pixels that are not the frame colour";
    EXPECT_LT(framed, 50) << "canvas pixels in the frame colour: a module's art is missing";
}

TEST(HostCanvas, NothingOutsideAModulesCanvasIsSeenOrPressed) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(nameOf(s));
        Game g(s);
        expectBandsTakeNoPress(g, "cover with the consent panel");
        expectBandsPlain(g, "cover with the consent panel");
        g.agreeToThePrivacyPolicy();
        g.start();
        expectBandsTakeNoPress(g, "restaurant");
        expectBandsPlain(g, "restaurant");

        // Level 05's sauce page listens on its OK button from the start, parked above the canvas.
        g.host->beginCook(1, 5);
        g.rt->runSeconds(1.5);
        auto* level = dynamic_cast<rt::Clip*>(g.host->levelRoot(5));
        ASSERT_NE(level, nullptr);
        level->gotoAndStop(4);
        g.rt->runSeconds(0.5);
        rt::Node* ok = g.at("05/**/:SaucePage/okBtn");
        ASSERT_NE(ok, nullptr);
        ASSERT_DOUBLE_EQ(ok->y, -1350);
        expectBandsTakeNoPress(g, "level 05, sauce page");
        expectBandsPlain(g, "level 05, sauce page");

        rt::Point p = Game::drawnAt(*ok);
        rt::Node* t = g.rt->pointer().targetAt(p);
        EXPECT_FALSE(t && (t == ok || dynamic_cast<rt::Container*>(ok)->contains(t)));
        EXPECT_FALSE(ok->hitTestPoint(p.x, p.y, true));
        g.tapAt(p);
        g.rt->runSeconds(4);
        EXPECT_FALSE(g.traced("receiveSushiData")) << "the parked OK ended the sauce page";
        EXPECT_EQ(level->currentFrame(), 4);

        // Level 01 keeps its trays below the canvas while its first pages play.
        g.host->beginCook(2, 1);
        g.rt->runSeconds(2);
        ASSERT_NE(g.host->levelRoot(1), nullptr);
        expectBandsTakeNoPress(g, "level 01");
        expectBandsPlain(g, "level 01");
    }
}

// After the consent the cover stands over the restaurant: a press on its bare background
// where the restaurant's MENU button lies reaches nothing beneath.
TEST(HostCover, TheCoverTakesThePressesOnItsCanvas) {
    for (const Screen& s : {Screen{540, 960}, Screen{960, 960}}) {
        SCOPED_TRACE(nameOf(s));
        Game g(s);
        g.agreeToThePrivacyPolicy();
        rt::Node* menuBtn = g.at("eat/**/menuBtn");
        ASSERT_NE(menuBtn, nullptr);
        rt::Point p = Game::drawnAt(*menuBtn);
        rt::Node* t = g.rt->pointer().targetAt(p);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->moduleContext(), nullptr);
        EXPECT_EQ(t->moduleContext()->name(), "Main");
        const size_t before = g.rt->trace().lines().size();
        for (int i = 0; i < 2; ++i) {
            g.tapAt(p);
            g.rt->runSeconds(1);
        }
        const auto& lines = g.rt->trace().lines();
        for (size_t i = before; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find("ClickSound"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find("beginCook"), std::string::npos) << lines[i];
        }
        rt::Node* menu = g.at("eat/**/menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->visible);
        // The start button still acts.
        g.start();
    }
}

}  // namespace
