// A node's clip rectangle cuts its subtree away outside it: from the picture, from pointer
// targeting and from hitTestPoint alike, whatever the transforms on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "tests/render_test_support.h"

namespace {

TEST(RuntimeClipRect, WhatTheClipCutsAwayIsNeitherDrawnNorHit) {
    rt::Runtime rt({200, 200});
    // A scaled, moved holder clipped to its own 0..100 square (stage 50..100 on both axes);
    // its child, a red square in a container, overhangs the clip on every side.
    auto holder = rt::make<rt::Container>();
    holder->x = 50;
    holder->y = 50;
    holder->scaleX = holder->scaleY = 0.5;
    holder->clipRect = rt::Rect{0, 0, 100, 100};
    auto inner = rt::make<rt::Container>();
    auto red = rt::make<rt::Node>();
    red->graphics.beginFill(0xFF0000);
    red->graphics.drawRect(-100, -100, 300, 300);
    red->graphics.endFill();
    inner->addChild(red);
    holder->addChild(inner);
    rt.stage().addChild(holder);

    auto img = rt::renderStage(rt.stage(), 200, 200);
    struct Probe {
        rt::Point at;
        bool inside;
    };
    const Probe probes[] = {{{75, 75}, true},  {{51, 51}, true},   {{99, 99}, true},   {{49, 75}, false},
                            {{75, 40}, false}, {{101, 75}, false}, {{75, 101}, false}, {{10, 10}, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
        uint32_t px = img->getPixel32(static_cast<int>(p.at.x), static_cast<int>(p.at.y));
        EXPECT_EQ(px, p.inside ? 0xFFFF0000u : 0xFFFFFFFFu);
        EXPECT_EQ(rt.pointer().targetAt(p.at), p.inside ? red.get() : nullptr);
        for (const rt::Node* n :
             {static_cast<rt::Node*>(holder.get()), static_cast<rt::Node*>(inner.get()), red.get()}) {
            EXPECT_EQ(n->hitTestPoint(p.at.x, p.at.y, true), p.inside) << n->className();
            EXPECT_EQ(n->hitTestPoint(p.at.x, p.at.y, false), p.inside) << n->className();
        }
    }
    // Without the clip the overhang shows and takes presses again.
    holder->clipRect.reset();
    EXPECT_EQ(rt.pointer().targetAt({10, 10}), red.get());
    EXPECT_EQ(rt::renderStage(rt.stage(), 200, 200)->getPixel32(10, 10), 0xFFFF0000u);
}

// Clips too large for Cairo's numbers (wider than millions of device pixels, infinite) clip
// at a reach far beyond the screen, and a clip with a NaN edge or with its far edge not
// beyond its near one holds nothing: what shows is what a press reaches, unrotated or
// turned, in a whole frame and in a frame drawn in parts.
TEST(RuntimeClipRect, HugeInfiniteAndBrokenClipsDrawWhatPressesReach) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        const char* what;
        rt::Rect clip;                 // in the holder's space: its origin at stage 50,50, half size
        bool upLeft, downRight, near;  // shown and pressed at stage 10,10, 150,150 and 60,60
    };
    const Case cases[] = {
        {"an ordinary clip", {-20, -20, 100, 100}, false, false, true},
        {"twenty million pixels wide", {0, 0, 4e7, 4e7}, false, true, true},
        {"billions of pixels around", {-1e9, -1e9, 2e9, 2e9}, true, true, true},
        {"as far as numbers go", {-1e300, -1e300, 1.5e300, 1.5e300}, true, true, true},
        {"infinitely wide and tall", {0, 0, inf, inf}, false, true, true},
        {"from an infinite corner, infinitely wide (no far edge)", {-inf, -inf, inf, inf}, false, false, false},
        {"a NaN edge", {nan, 0, 100, 100}, false, false, false},
        {"a NaN size", {0, 0, 100, nan}, false, false, false},
        {"a negative width", {100, -20, -90, 100}, false, false, false},
    };
    for (double turn : {0.0, 30.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (turn != 0 ? ", turned" : ""));
            rt::Runtime rt({200, 200});
            auto holder = rt::make<rt::Container>();
            holder->x = holder->y = 50;
            holder->scaleX = holder->scaleY = 0.5;
            holder->rotation = turn;
            holder->clipRect = c.clip;
            auto red = rt::make<rt::Node>();
            red->graphics.beginFill(0xFF0000);
            red->graphics.drawRect(-400, -400, 800, 800);
            holder->addChild(red);
            rt.stage().addChild(holder);
            auto after = rt::make<rt::Node>();  // drawn after the clip: never lost
            after->graphics.beginFill(0x0000FF);
            after->graphics.drawRect(190, 0, 10, 10);
            rt.stage().addChild(after);

            auto img = rt::renderStage(rt.stage(), 200, 200);
            EXPECT_EQ(img->getPixel32(195, 5), 0xFF0000FFu);
            const std::pair<rt::Point, bool> probes[] = {
                {{10, 10}, c.upLeft}, {{150, 150}, c.downRight}, {{60, 60}, c.near}};
            for (const auto& [at, inside] : probes) {
                SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
                EXPECT_EQ(img->getPixel32(int(at.x), int(at.y)), inside ? 0xFFFF0000u : 0xFFFFFFFFu);
                EXPECT_EQ(rt.pointer().targetAt(at), inside ? red.get() : nullptr);
            }
            rt::FrameRenderer frames(200, 200);
            frames.render(rt.stage());
            red->x = 3;  // a change under the clip, drawn in parts
            frames.render(rt.stage());
            EXPECT_EQ(render_test::difference(frames.image(), rt.stage(), frames.changed()), "");
        }
    }
}

}  // namespace
