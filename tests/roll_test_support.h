#pragma once
// The roll assembly page of a level on its frame 3, with the gestures its tests share.
#include <gtest/gtest.h>

#include <string>

#include "levels/assembly/roll_assembly_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {

struct RollWorld : World {
    explicit RollWorld(const std::string& module) {
        start(rootWith(module, 3, levels::recipePage(module, "RollAssemblyPage")), false, 3);
    }
    levels::RollAssemblyPage* roll() { return page<levels::RollAssemblyPage>(); }
    rt::Point origin(const std::string& n) {
        rt::Node* t = child(n);
        return at(t->x, t->y);
    }
    // Lifts a whole tool by its origin to page y.
    void liftTo(const std::string& tool, double y) {
        rt::Node* t = child(tool);
        drag(origin(tool), at(t->x, y), 3);
    }
    void tapAt(double x, double y) { tap(at(x, y)); }

    // Level 08 up to its nori: the mat lifted, the rice scooped onto it, its four spatula taps,
    // and the nori lifted onto the rice.
    ::testing::AssertionResult layLevelEightsNori() {
        if (!untilFrame(2)) return ::testing::AssertionFailure() << "no frame 2";
        liftTo("tool1", 0);
        if (!untilFrame(5)) return ::testing::AssertionFailure() << "the mat: no frame 5";
        drag(centre("tool2"), centre("mo"));
        if (!untilFrame(7)) return ::testing::AssertionFailure() << "the rice: no frame 7";
        for (int i = 0; i < 4; ++i) tap(centre("mifan"));
        if (!untilFrame(12)) return ::testing::AssertionFailure() << "the spatula: no frame 12";
        liftTo("tool3", -100);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace pages_test
