// The easing curves as a table of families (in, out, in-out) and the properties every tween
// relies on: each curve starts at 0 and ends at 1, progress outside [0, 1] is clamped, the
// plain families never move backwards, "out" mirrors "in" and "in-out" is point-symmetric
// about its middle; back and elastic overshoot, bounce stays within its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/tween.h"

namespace {

using rt::Ease;

struct Family {
    const char* name;
    Ease in, out, inOut;
    bool monotone;     // never moves backwards
    bool staysInside;  // never leaves [0, 1]
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// The table is built on the first call, so it does not depend on the order in which static objects
// are initialised, and the returned reference stays valid afterwards.
const std::vector<Family>& families() {
    static const std::vector<Family> table = {
        {"Quad", Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, true, true},
        {"Cubic", Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut, true, true},
        {"Quart", Ease::QuartIn, Ease::QuartOut, Ease::QuartInOut, true, true},
        {"Strong", Ease::StrongIn, Ease::StrongOut, Ease::StrongInOut, true, true},
        {"Sine", Ease::SineIn, Ease::SineOut, Ease::SineInOut, true, true},
        {"Expo", Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut, true, true},
        {"Circ", Ease::CircIn, Ease::CircOut, Ease::CircInOut, true, true},
        {"Back", Ease::BackIn, Ease::BackOut, Ease::BackInOut, false, false},
        {"Elastic", Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut, false, false},
        {"Bounce", Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut, false, true},
    };
    return table;
}

// The loops that include both ends check 1001 points, from at(0) = 0 to at(1000) = 1.
constexpr int kSamples = 1000;
constexpr double kTolerance = 1e-9;

// The cast prevents integer division: at(250) is 0.25, where 250 / 1000 in integers would be 0.
double at(int i) { return static_cast<double>(i) / kSamples; }

class EasingCurves : public ::testing::TestWithParam<Family> {};

TEST_P(EasingCurves, StartAtZeroEndAtOneAndClampOutside) {
    for (Ease e : {GetParam().in, GetParam().out, GetParam().inOut}) {
        EXPECT_NEAR(rt::applyEase(e, 0), 0, kTolerance);
        EXPECT_NEAR(rt::applyEase(e, 1), 1, kTolerance);
        EXPECT_NEAR(rt::applyEase(e, -0.5), 0, kTolerance);
        EXPECT_NEAR(rt::applyEase(e, 2), 1, kTolerance);
    }
}

TEST_P(EasingCurves, OutMirrorsInAndInOutIsSymmetricAboutItsMiddle) {
    const Family& f = GetParam();
    EXPECT_NEAR(rt::applyEase(f.inOut, 0.5), 0.5, kTolerance);
    for (int i = 0; i <= kSamples; ++i) {
        const double t = at(i);
        // For an "in" curve of t squared, t = 0.25 gives in(0.75) = 0.5625, so "out" must give
        // 0.4375 there.
        EXPECT_NEAR(rt::applyEase(f.out, t), 1 - rt::applyEase(f.in, 1 - t), kTolerance) << "t=" << t;
        EXPECT_NEAR(rt::applyEase(f.inOut, t) + rt::applyEase(f.inOut, 1 - t), 1, kTolerance) << "t=" << t;
    }
}

TEST_P(EasingCurves, PlainCurvesNeverMoveBackwardsOrLeaveTheirEnds) {
    const Family& f = GetParam();
    for (Ease e : {f.in, f.out, f.inOut}) {
        // The extremes start at the ends of the range, so they change only when a sample leaves
        // [0, 1].
        double lowest = 0, highest = 1, before = rt::applyEase(e, 0);
        bool backwards = false;
        for (int i = 1; i <= kSamples; ++i) {
            const double v = rt::applyEase(e, at(i));
            // Once set, the flag stays set. A drop smaller than the tolerance is taken as rounding
            // and not as moving backwards.
            backwards = backwards || v < before - kTolerance;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            before = v;
        }
        // The flag is checked in one direction only: a family marked as not monotone is not
        // required to move backwards.
        if (f.monotone) { EXPECT_FALSE(backwards); }
        if (f.staysInside) {
            EXPECT_GE(lowest, -kTolerance);
            EXPECT_LE(highest, 1 + kTolerance);
        } else {
            // Leaving the range on either side by more than 0.01 is enough. An "in" curve that
            // dips below 0 has a mirrored "out" that rises above 1, so asking for both would fail
            // single curves.
            EXPECT_TRUE(lowest < -0.01 || highest > 1.01) << "an overshooting curve stays within its ends";
        }
    }
}

TEST(EasingLinear, IsTheIdentity) {
    // Linear has no in, out and in-out variants, so it does not fit the table and is tested alone.
    for (int i = 0; i <= kSamples; ++i) EXPECT_NEAR(rt::applyEase(Ease::Linear, at(i)), at(i), kTolerance);
}

// The family name becomes the test's suffix, so a new row needs a unique name of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Families, EasingCurves, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace
