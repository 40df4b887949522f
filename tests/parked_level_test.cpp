// A level given up in the middle of a step is parked where it stands: whatever the player does
// elsewhere afterwards (in the restaurant, in the next level) neither sounds from it nor
// changes anything in it, although its pages may still listen on the display root.
//
// Each case plays a whole-turn script up to a step whose page listens on the display root,
// gives the level up through its exit button and the dialog, and then presses, glides and
// moves all over the restaurant and the next level. A second run does the same but leaves
// the pointer alone for as many frames: the parked level must look exactly alike in both.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "runtime/bitmap.h"
#include "runtime/clip.h"
#include "runtime/driver.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace {

struct ParkCase {
    const char* name;
    const char* script;
    int parkBefore;  // the script's line before which the level is given up
    const char* step;
    const char* first = "";  // a part of the step played before giving up
};

std::ostream& operator<<(std::ostream& o, const ParkCase& c) {
    return o << c.script << " line " << c.parkBefore << " (" << c.step << ")";
}

// Every level page that listens on the display root, in the middle of its step.
const ParkCase kCases[] = {
    {"Level01KnifeStrokes", "level01_turn.txt", 166, "slicing: knife strokes"},
    {"Level02Cutting", "level02_turn.txt", 37, "ingredient cutting: swipes"},
    {"Level02RollTap", "level02_turn.txt", 80, "roll assembly: the tap that rolls"},
    {"Level02Sauce", "level02_turn.txt", 86, "single sauce: bottle picked, the roll to tap"},
    {"Level03Sauce", "level03_turn.txt", 121, "sauce: bottle picked, a piece to tap"},
    {"Level04Painting", "level04_turn.txt", 90, "wrapper roll: painting the rice"},
    {"Level04Sauce", "level04_turn.txt", 254, "sauce: bottle picked, a piece to tap"},
    {"Level05Sauce", "level05_turn.txt", 125, "sauce: bottle picked, a piece to tap"},
    {"Level06BowlTapped", "level06_turn.txt", 61, "inside-out roll: the bowl tapped, the painting to start"},
    {"Level06Painting", "level06_turn.txt", 64, "inside-out roll: painting the rice"},
    {"Level06Sauce", "level06_turn.txt", 282, "sauce: bottle picked, a piece to tap"},
    {"Level07Cutting", "level07_turn.txt", 40, "swipe cutting"},
    {"Level07SpatulaTaps", "level07_turn.txt", 84, "roll assembly: the spatula taps"},
    {"Level08RollTap", "level08_turn.txt", 95, "roll assembly: the tap anywhere that rolls"},
    {"Level09SpatulaTaps", "level09_turn.txt", 94, "triple roll: the spatula taps"},
    {"Level10Stirring", "level10_turn.txt", 75, "mixed rice: stirring", "moves 10/**/mifan 100"},
    {"Level11Sauce", "level11_turn.txt", 64, "sauce: bottle picked, a piece to tap"},
};

// What the player does after giving up: presses and glides all over the restaurant, then the
// next order taken and the same in the next level.
const char* const kElsewhere[] = {
    "seconds 1.5",
    "tap @60,160",
    "tap @270,160",
    "tap @480,160",
    "tap @60,480",
    "tap @270,480",
    "tap @480,480",
    "tap @60,800",
    "tap @270,800",
    "tap @480,800",
    "drag @40,300 @500,700",
    "drag @500,200 @40,900",
    "moves eat 40",
    "seconds 4",
    "try tap eat/**/order_mc",
    "seconds 0.6",
    "try tap eat/**/cookBtn",
    "seconds 2.5",
    "tap @60,480",
    "tap @270,480",
    "tap @480,480",
    "tap @270,800",
    "drag @40,300 @500,700",
    "drag @270,200 @270,900",
    "moves eat 40",
    "seconds 1",
};

struct Game {
    std::unique_ptr<rt::Runtime> rt;
    std::ostringstream out;
    std::unique_ptr<rt::ScriptDriver> driver;
    long frames = 0;

    Game() {
        rt::Services services = rt::Services::inMemory();
        services.device.screenWidth = 540;
        services.device.screenHeight = 960;
        rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{540, 960, 1}, services);
        game::bootGame(*rt);
        driver = std::make_unique<rt::ScriptDriver>(*rt, out);
        driver->afterFrame = [this] { ++frames; };
    }
    int command(const std::string& line) {
        std::istringstream one(line + "\n");
        return driver->run(one);
    }
    // Plays the script up to (not including) the line and the case's first part of the step.
    void playTo(const ParkCase& c) {
        std::ifstream in(gamerun::scriptPath(c.script));
        ASSERT_TRUE(in.good()) << c;
        std::string line;
        for (int number = 1; number < c.parkBefore && std::getline(in, line); ++number)
            ASSERT_EQ(command(line), 0) << c << ": line " << number << ": " << line << "\n" << out.str();
        if (*c.first) { ASSERT_EQ(command(c.first), 0) << c; }
    }
    // There, gives the level up through its exit button and the dialog.
    void parkAt(const ParkCase& c, const std::string& level) {
        playTo(c);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(command("tap " + level + "/exitBtn"), 0) << c;
        ASSERT_EQ(command("alert 2"), 0) << c;
        ASSERT_EQ(command("seconds 0.5"), 0) << c;
    }
};

// A node's name, without the running number of the names the runtime makes up.
std::string stableName(const rt::Node& n) {
    return n.name.rfind("instance", 0) == 0 && n.name.size() > 8 && std::isdigit(static_cast<unsigned char>(n.name[8]))
               ? "instance"
               : n.name;
}

// The parked level as it stands: every node's placement, frame and text, and its pixels.
std::vector<std::string> snapshot(rt::Runtime& rt, const std::string& level) {
    std::vector<std::string> out;
    rt::Node* root = rt::findPath(rt.stage(), level);
    if (!root) return {"no " + level};
    std::function<void(const rt::Node&, const std::string&)> walk = [&](const rt::Node& n, const std::string& path) {
        std::ostringstream s;
        auto r = [](double v) { return std::round(v * 1000) / 1000; };
        s << path << " " << n.className() << " x=" << r(n.x) << " y=" << r(n.y) << " s=" << r(n.scaleX) << ","
          << r(n.scaleY) << " rot=" << r(n.rotation) << " a=" << r(n.alpha) << " v=" << n.visible;
        if (auto* c = dynamic_cast<const rt::Clip*>(&n)) s << " frame=" << c->currentFrame();
        if (auto* t = dynamic_cast<const rt::TextNode*>(&n)) s << " text=" << t->text;
        out.push_back(s.str());
        if (auto* c = dynamic_cast<const rt::Container*>(&n))
            for (size_t i = 0; i < c->numChildren(); ++i)
                walk(*c->getChildAt(i), path + "/" + std::to_string(i) + ":" + stableName(*c->getChildAt(i)));
    };
    walk(*root, level);
    rt::BitmapData img(540, 960, false, 0xFFFFFFFF);
    img.draw(*root, rt::Matrix::transform(0, 0, 0.5, 0.5, 0));
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) hash = (hash ^ img.getPixel32(x, y)) * 1099511628211ull;
    out.push_back("pixels " + std::to_string(hash));
    return out;
}

class ParkedLevel : public ::testing::TestWithParam<ParkCase> {};

TEST_P(ParkedLevel, PressesElsewhereNeitherSoundNorChangeAnything) {
    const ParkCase& c = GetParam();
    const std::string level = std::string(c.script).substr(5, 2);

    // One runtime at a time: the pressed run first, then the still one.
    std::vector<std::string> afterPresses, sounds;
    long elapsed = 0;
    {
        Game pressed;
        pressed.parkAt(c, level);
        if (HasFatalFailure()) return;
        const size_t mark = pressed.rt->trace().lines().size();
        const long start = pressed.frames;
        for (const char* line : kElsewhere)
            ASSERT_EQ(pressed.command(line), 0) << c << ": " << line << "\n" << pressed.out.str();
        elapsed = pressed.frames - start;
        const auto& lines = pressed.rt->trace().lines();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].find(" sound " + level + " ") != std::string::npos) sounds.push_back(lines[i]);
        afterPresses = snapshot(*pressed.rt, level);
    }
    Game still;
    still.parkAt(c, level);
    if (HasFatalFailure()) return;
    ASSERT_EQ(still.command("frames " + std::to_string(elapsed)), 0);
    const auto untouched = snapshot(*still.rt, level);

    for (const auto& line : sounds) ADD_FAILURE() << c << ": the parked level played: " << line;
    ASSERT_EQ(afterPresses.size(), untouched.size()) << c << ": the parked level's tree changed";
    for (size_t i = 0; i < untouched.size(); ++i)
        if (afterPresses[i] != untouched[i])
            ADD_FAILURE() << c << ": after the presses elsewhere\n  " << afterPresses[i] << "\n  instead of\n  "
                          << untouched[i];
}

std::string caseName(const ::testing::TestParamInfo<ParkCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Steps, ParkedLevel, ::testing::ValuesIn(kCases), caseName);

}  // namespace
