#pragma once
// Small make pages and a host double for the level framework's tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "runtime/runtime.h"
#include "shared/module_api.h"

namespace levels::testing {

// A host that records what the level hands over.
class HostDouble : public rt::Container, public game::HostApi {
public:
    void beginCook(unsigned, unsigned) override {}
    void receiveSushiData(game::IntList j, game::IntList p, unsigned l) override { got.push_back({j, p, l}); }
    void sushiComplete(unsigned) override {}
    std::vector<SushiData> got;
};

inline rt::NodePtr boxNode(double w, double h, uint32_t rgb) {
    auto n = rt::make<rt::Node>();
    art::box(n->graphics, w, h, rgb);
    return n;
}

inline rt::NodePtr boxContainer(double w, double h, uint32_t rgb) {
    auto n = rt::make<rt::Container>();
    art::box(n->graphics, w, h, rgb);
    return n;
}

inline rt::NodePtr framesClip(int frames, double size) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    auto c = rt::make<rt::Clip>(d);
    art::box(c->graphics, size, size, 0x884422);
    return c;
}

// Page children, in page coordinates (the page stands at (540, 1200) of the root):
//   tool1     100 x 100 at (-200, 450), with its contents mc     -> root (340, 1650)
//   wan       200 x 200 at (0, -300), the drop target              -> root (540, 900)
//   okBtn     200 x 100 at (300, -1400)                            -> root (840, -200)
//   cai_mouse a 3-frame cursor, 60 x 60, parked at x 2000
//   tip_drag  a 10-frame hint at (0, 300)
//   p1        100 x 40 at (-300, 164), named                       -> root (240, 1364)
//   instance99 100 x 40 at (300, 164), placed without a name      -> root (840, 1364)
inline std::shared_ptr<rt::ClipDef> standardPageDef(int frames) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    d->place("tool1",
             [] {
                 auto c = boxContainer(100, 100, 0x3366AA);
                 auto mc = boxNode(80, 80, 0xAA6633);
                 mc->name = "mc";
                 std::static_pointer_cast<rt::Container>(c)->addChild(mc);
                 return c;
             },
             1, frames, {1, -200, 450, 1, 1, 0, 1});
    d->place("wan", [] { return boxNode(200, 200, 0x999999); }, 1, frames, {1, 0, -300, 1, 1, 0, 1});
    d->place("okBtn", [] { return boxContainer(200, 100, 0x33AA33); }, 1, frames, {1, 300, -1400, 1, 1, 0, 1});
    d->place("cai_mouse", [] { return framesClip(3, 60); }, 1, frames, {1, 2000, 0, 1, 1, 0, 1});
    d->place("tip_drag", [] { return framesClip(10, 30); }, 1, frames, {1, 0, 300, 1, 1, 0, 1});
    d->place("p1", [] { return boxNode(100, 40, 0xCC3333); }, 1, frames, {1, -300, 164, 1, 1, 0, 1});
    d->place("instance99", [] { return boxNode(100, 40, 0xCCCC33); }, 1, frames, {1, 300, 164, 1, 1, 0, 1});
    return d;
}

class TestPage : public MakePage {
public:
    using Action = std::function<void(TestPage&, int frame)>;
    TestPage(std::shared_ptr<const rt::ClipDef> def, Action a) : MakePage(std::move(def)), action(std::move(a)) {
        for (int f = 1; f <= totalFrames(); ++f) {
            addFrameScript(f, [this, f] {
                entered.push_back(f);
                stop();
                if (action) action(*this, f);
            });
        }
        ++created();
    }
    static int& created() {
        static int n = 0;
        return n;
    }
    rt::Node* get(const std::string& n) const { return getChildByName(n); }
    template <class T>
    T* as(const std::string& n) const {
        return dynamic_cast<T*>(getChildByName(n));
    }

    Action action;
    std::vector<int> entered;
    OkButton ok;
    ScrollStrip strip;
    int confirms = 0;
};

inline PageFactory pageFactory(int frames, TestPage::Action a = {}, std::function<void(rt::ClipDef&)> extra = {}) {
    return [frames, a, extra]() -> rt::NodePtr {
        auto def = standardPageDef(frames);
        if (extra) extra(*def);
        return rt::make<TestPage>(def, a);
    };
}

inline std::vector<PageFactory> simplePages(int n, int frames = 3) {
    std::vector<PageFactory> v;
    for (int i = 0; i < n; ++i) v.push_back(pageFactory(frames));
    return v;
}

// A recipe of n frames for framework tests, its pages still without factories.
inline Recipe testTable(int n, bool fade = false) {
    Recipe t;
    t.module = "t";
    for (int i = 0; i < n; ++i) t.pages.push_back({"TestPage", {}});
    t.jiangNumArray = {0, 0};
    t.piArr = {1, 1};
    t.fadeOnRestart = fade;
    return t;
}

// The root of `recipe` with its pages made by `pages` in place of its own (the page names stay);
// nullptr when the counts differ.
inline std::shared_ptr<LevelRoot> rootWithPages(Recipe recipe, const std::vector<PageFactory>& pages) {
    if (pages.size() != recipe.pages.size()) return nullptr;
    for (size_t i = 0; i < pages.size(); ++i) recipe.pages[i].make = pages[i];
    return buildLevelRoot(recipe);
}

class LevelFixture : public ::testing::Test {
protected:
    rt::Runtime rt{rt::RuntimeConfig{1080, 1920, 1}};
    std::shared_ptr<HostDouble> host = rt::make<HostDouble>();

    void SetUp() override { rt.stage().addChild(host); }

    std::shared_ptr<LevelRoot> addLevel(std::shared_ptr<LevelRoot> root, bool alone = false) {
        EXPECT_TRUE(root);
        if (!root) return root;
        if (alone) rt.stage().addChild(root);
        else host->addChild(root);
        rt.step();
        return root;
    }
    TestPage* page(LevelRoot& r) { return dynamic_cast<TestPage*>(r.page()); }

    // Pointer in root coordinates (the root stands unscaled at the stage origin).
    void press(double x, double y) { rt.pointer().touchDown(x, y); }
    void moveTo(double x, double y) { rt.pointer().move(x, y); }
    void release(double x, double y) { rt.pointer().touchUp(x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void tapNode(const rt::Node& n) {
        rt::Point p = n.localToGlobal({0, 0});
        tap(p.x, p.y);
    }
    int soundCount(const std::string& id) {
        int n = 0;
        for (const auto& l : rt.trace().lines())
            if (l.find(" sound ") != std::string::npos && l.find(" " + id + " ") != std::string::npos) ++n;
        return n;
    }
    // The level's fade overlay stands on the stage (a black flash is running).
    bool darkShown() {
        for (const auto& c : rt.stage().children())
            if (std::string(c->className()) == "DarkScene") return true;
        return false;
    }
    int traceCount(const std::string& kind) {
        int n = 0;
        for (const auto& l : rt.trace().lines())
            if (l.find(" " + kind) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace levels::testing
