// Level 01's root on a recording host, with pointer helpers, for the level 01 scenario tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "levels/level01/level01.h"
#include "page_test_support.h"
#include "runtime/runtime.h"

namespace level01_test {

using levels::l01::Level01Root;

// The runtime is declared first, so it is built before the host and root pointers and destroyed
// after they are released.
struct World {
    rt::Runtime rt;
    std::shared_ptr<pages_test::RecordingHost> host;
    std::shared_ptr<Level01Root> root;
    int phase = 0;

    explicit World(const std::string& language = "en", uint64_t seed = 7)
        : rt(rt::RuntimeConfig{1080, 1920, seed}, withLanguage(language)) {}

    // Static because the constructor calls it while rt is still being initialised.
    static rt::Services withLanguage(const std::string& language) {
        rt::Services s = rt::Services::inMemory();
        s.device.language = language;
        return s;
    }

    void start(bool alone = false) {
        root = levels::l01::buildLevel01();
        ASSERT_TRUE(root);
        if (alone) {
            rt.stage().addChild(root);
        } else {
            // Only this branch creates a host. After start(true) the pointer stays null, so such a
            // test must not read w.host.
            host = rt::make<pages_test::RecordingHost>();
            rt.stage().addChild(host);
            host->addChild(root);
        }
        rt.run(2);
    }

    rt::Clip* page() const { return root->page(); }
    template <class T>
    T* page() const {
        return dynamic_cast<T*>(root->page());
    }
    // A result of 0 means there is no page clip at the moment, which lets the waiting loops keep
    // polling through a page change.
    int frame() const { return page() ? page()->currentFrame() : 0; }
    int pageNumber() const { return root->gameMc() ? root->gameMc()->currentFrame() : 0; }
    rt::Node* child(const std::string& name) const { return page() ? page()->getChildByName(name) : nullptr; }
    template <class T>
    T* child(const std::string& name) const {
        return dynamic_cast<T*>(child(name));
    }

    static rt::Point centre(const rt::Node& n) { return n.getBounds(nullptr).center(); }
    // A page point on the stage.
    rt::Point at(double x, double y) const { return page()->localToGlobal({x, y}); }

    void move(rt::Point p) { rt.pointer().move(p.x, p.y); }
    void tap(rt::Point p) {
        rt.pointer().touchDown(p.x, p.y);
        rt.pointer().up();
        rt.step();
    }
    void tap(const rt::Node& n) { tap(centre(n)); }
    void tap(const std::string& name) {
        rt::Node* n = child(name);
        // The assertion leaves only this helper: a missing name is recorded as a failure, but the
        // calling test goes on.
        ASSERT_TRUE(n) << name;
        tap(*n);
    }
    // Press at a, glide to b in steps (one frame each), release.
    void drag(rt::Point a, rt::Point b, int steps = 8) {
        rt.pointer().touchDown(a.x, a.y);
        rt.step();
        for (int i = 1; i <= steps; ++i) {
            // The last move lands exactly on b. From x 100 to 180 in 8 steps the moves are 10
            // apart, and press and release add two frames, making 10 in all.
            move({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
            rt.step();
        }
        rt.pointer().up();
        rt.step();
    }
    // Steps frames until the test holds; false after `limit` frames.
    bool until(const std::function<bool()>& test, int limit = 300) {
        // The test runs before each step, so a condition that already holds costs no frame. After
        // the last step it is tried once more, giving up to limit + 1 calls, which matters for
        // tests that also move or tap.
        for (int i = 0; i < limit; ++i) {
            if (test()) return true;
            rt.step();
        }
        return test();
    }
    bool untilFrame(int f, int limit = 300) {
        return until([&] { return frame() == f; }, limit);
    }
    bool untilPage(int p, int limit = 300) {
        // The frame check also requires the new page's clip to be there, so its children can be
        // looked up straight after.
        return until([&] { return pageNumber() == p && frame() >= 1; }, limit);
    }

    // Sways or stirs: the pointer back and forth over a node, one move a frame.
    void stirOver(const rt::Node& zone, int moves) {
        rt::Rect r = zone.getBounds(nullptr);
        for (int i = 0; i < moves; ++i) {
            // The phase is kept between calls, so callers that pass a single move still alternate:
            // on a zone 200 wide the pointer goes to 60, then 140. Restarting it at each call
            // would leave the pointer at 60.
            double u = (phase++ % 2) ? 0.7 : 0.3;
            move({r.x + r.width * u, r.y + r.height * 0.5});
            rt.step();
        }
    }
};

}  // namespace level01_test
