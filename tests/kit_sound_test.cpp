/*
 * Checks which sound each effect id plays for a level, and that every module gets its own manager,
 * which fills the sound library on first use. The tests play nothing audible to judge by: they
 * count the " sound " lines in the runtime's trace. The fixture puts two empty levels, "01" and
 * "03", on the stage, because the sound names differ between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/sound_manager.h"
#include "runtime/runtime.h"

using kit::SoundManager;

namespace {

class LevelSounds : public ::testing::Test {
protected:
    LevelSounds() : rt_({540, 960}) {
        // The modules must be registered before create() can make them by name.
        for (const char* m : {"01", "03"}) rt_.modules().add(m, [] { return rt::make<rt::Container>(); });
        level01 = rt_.modules().create("01");
        level03 = rt_.modules().create("03");
        rt_.stage().addChild(level01);
        rt_.stage().addChild(level03);
    }
    // Counts the plays of one sound. The space after the name matters: without it "03 CutSound"
    // would also count the lines of "03 CutSound2".
    size_t played(const std::string& what) {
        const auto& lines = rt_.trace().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(" sound " + what + " ") != std::string::npos; });
    }
    size_t playedAny() {
        const auto& lines = rt_.trace().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(" sound ") != std::string::npos; });
    }

    // Declared before the level handles, so it is destroyed after they are released.
    rt::Runtime rt_;
    rt::NodePtr level01, level03;
};

TEST_F(LevelSounds, EffectTable) {
    auto& s3 = SoundManager::GetInstance(*level03);
    auto& s1 = SoundManager::GetInstance(*level01);
    struct Case {
        SoundManager& sm;
        int id;
        std::string sound;  // empty: silence
    } cases[] = {
        {s3, 1, "03 ClickSound"},
        {s3, 8, "03 CutSound"},
        {s3, 9, "03 CutSound2"},
        {s1, 1, "01 btnSound"},
        {s1, 8, "01 CutSound"},
        {s1, 9, "01 CutSound2"},
        {s3, 0, ""},
        {s3, 2, ""},
        {s3, 7, ""},
        {s3, 10, ""},
        {s3, -1, ""},
        {s1, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts each row with an empty trace, so the counts below belong to this one call.
        rt_.trace().clear();
        c.sm.playEffectSound(c.id);
        if (c.sound.empty()) {
            EXPECT_EQ(playedAny(), 0u);
        } else {
            EXPECT_EQ(played(c.sound), 1u);
            EXPECT_EQ(playedAny(), 1u);
        }
    }
}

TEST_F(LevelSounds, QuickRepeatsOverlap) {
    auto& sm = SoundManager::GetInstance(*level03);
    sm.playEffectSound(8);
    sm.playEffectSound(8);
    EXPECT_EQ(played("03 CutSound"), 2u);
    const auto& lines = rt_.trace().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("soundStop") != std::string::npos; }),
              0);
}

// The order matters here: "btnSound" is added before the first GetInstance for "01", and its 75 ms
// must survive that call. For "03" the library is empty until GetInstance runs.
TEST_F(LevelSounds, OneInstancePerModuleMadeOnce) {
    auto& lib = rt_.services().sound->library();
    // a sound the level brings itself is kept
    lib.add("01", "btnSound", rt::SoundDesc{75, {660}, rt::SoundDesc::Wave::Sine, 0.2});
    EXPECT_EQ(lib.find("03", "CutSound"), nullptr);

    auto& a = SoundManager::GetInstance(*level03);
    auto child = rt::make<rt::Node>();
    static_cast<rt::Container*>(level03.get())->addChild(child);
    // A node inside the level reaches the level's manager, so any child can ask for it.
    EXPECT_EQ(&SoundManager::GetInstance(*child), &a);
    EXPECT_NE(&SoundManager::GetInstance(*level01), &a);
    for (const char* id : {"ClickSound", "CutSound", "CutSound2"}) EXPECT_NE(lib.find("03", id), nullptr) << id;
    ASSERT_NE(lib.find("01", "btnSound"), nullptr);
    EXPECT_EQ(lib.find("01", "btnSound")->durationMs, 75);
    // Level 01 calls its click "btnSound", so no "ClickSound" is added for it.
    EXPECT_EQ(lib.find("01", "ClickSound"), nullptr);
}

// A node with no module above it gets a manager too; the missing module is only logged.
TEST_F(LevelSounds, NodeOutsideModulesStillPlays) {
    auto loose = rt::make<rt::Node>();
    auto& sm = SoundManager::GetInstance(*loose);
    sm.playEffectSound(9);
    EXPECT_EQ(playedAny(), 1u);
    EXPECT_TRUE(rt_.log().contains("no module"));
}

}  // namespace
