// A level root of the shared pages on a recording host, and pointer helpers in page
// coordinates, for the page scenario tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "levels/recipes/recipes.h"
#include "runtime/runtime.h"
#include "shared/module_api.h"

namespace pages_test {

// Stands where the host stands: the container of the level root.
class RecordingHost : public rt::Container, public game::HostApi {
public:
    const char* className() const override { return "RecordingHost"; }
    void beginCook(unsigned, unsigned) override {}
    void receiveSushiData(game::IntList j, game::IntList p, unsigned leaves) override {
        ++received;
        jiang = j;
        pi = p;
        leavesType = leaves;
    }
    void sushiComplete(unsigned) override {}
    int received = 0;
    game::IntList jiang, pi;
    unsigned leavesType = 0;
};

struct World {
    rt::Runtime rt;
    std::shared_ptr<RecordingHost> host;
    std::shared_ptr<levels::LevelRoot> root;

    explicit World(uint64_t seed = 7) : rt(rt::RuntimeConfig{1080, 1920, seed}) {}

    // Puts a level root on the host (or alone on the stage) and shows its first frame.
    void start(std::shared_ptr<levels::LevelRoot> r, bool alone = false, int frame = 1) {
        root = std::move(r);
        ASSERT_TRUE(root);
        if (alone) {
            rt.stage().addChild(root);
        } else {
            host = rt::make<RecordingHost>();
            rt.stage().addChild(host);
            host->addChild(root);
        }
        rt.step();
        if (frame > 1) {
            root->gotoAndStop(frame);
            rt.step();
        }
    }
    // A level root whose every frame holds the same page kind (made by `page`).
    static std::shared_ptr<levels::LevelRoot> rootWith(const std::string& module, int frame, levels::PageFactory page) {
        levels::Recipe r = *levels::recipe(module);
        for (auto& p : r.pages) p.make = [] { return rt::make<rt::Clip>(); };
        r.pages[static_cast<size_t>(frame - 1)].make = std::move(page);
        return levels::buildLevelRoot(r);
    }

    template <class T>
    T* page() const {
        return dynamic_cast<T*>(root->page());
    }
    levels::MakePage* page() const { return root->page(); }
    rt::Node* child(const std::string& name) const {
        auto* p = page();
        return p ? p->getChildByName(name) : nullptr;
    }
    template <class T>
    T* child(const std::string& name) const {
        return dynamic_cast<T*>(child(name));
    }
    int frame() const { return page() ? page()->currentFrame() : 0; }

    // Stage points.
    rt::Point at(double pageX, double pageY) const { return page()->localToGlobal({pageX, pageY}); }
    static rt::Point centre(const rt::Node& n) { return n.getBounds(nullptr).center(); }
    rt::Point centre(const std::string& name) const {
        rt::Node* n = child(name);
        EXPECT_TRUE(n) << name;
        return n ? centre(*n) : rt::Point{};
    }

    void steps(int n) { rt.run(n); }
    // Steps until the test holds (checked before each step); false after `maxFrames`.
    bool until(const std::function<bool()>& test, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (test()) return true;
            rt.step();
        }
        return test();
    }
    bool untilFrame(int f, int maxFrames = 600) {
        return until([&] { return frame() == f; }, maxFrames);
    }
    bool untilRootFrame(int f, int maxFrames = 900) {
        return until([&] { return root->currentFrame() == f; }, maxFrames);
    }

    void moveTo(rt::Point p) { rt.pointer().move(p.x, p.y); }
    void press(rt::Point p) {
        rt.pointer().move(p.x, p.y);
        rt.pointer().down();
    }
    void release(rt::Point p) {
        rt.pointer().move(p.x, p.y);
        rt.pointer().up();
    }
    void tap(rt::Point p) {
        press(p);
        release(p);
        rt.step();
    }
    void touchTap(rt::Point p) {
        rt.pointer().touchDown(p.x, p.y);
        rt.pointer().touchUp(p.x, p.y);
        rt.step();
    }
    // Press at a, glide in `n` moves to b (a frame each), release at b.
    void drag(rt::Point a, rt::Point b, int n = 6) {
        press(a);
        rt.step();
        for (int i = 1; i <= n; ++i) {
            moveTo({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
            rt.step();
        }
        release(b);
        rt.step();
    }
    // Trace lines containing the fragment.
    int traced(const std::string& fragment) {
        int n = 0;
        for (const auto& l : rt.trace().lines())
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

// Shared page plays of the level scenarios (defined with the level 08 scenario): the slicing
// page's cuts through its zones, and the sauce page with the given bottle per piece.
void playSlicing(World& w);
void playSauces(World& w, const std::vector<int>& sauces);

// The words of the text nodes below `n`, in tree order.
inline std::string wordsBelow(const rt::Node* n) {
    if (!n) return "";
    if (auto* t = dynamic_cast<const rt::TextNode*>(n)) return t->text;
    std::string all;
    if (auto* c = dynamic_cast<const rt::Container*>(n))
        for (size_t i = 0; i < c->numChildren(); ++i) all += wordsBelow(c->getChildAt(i));
    return all;
}

}  // namespace pages_test
