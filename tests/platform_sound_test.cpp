/*
 * Checks synthesized tones sample by sample, and checks that a sound service playing through SDL
 * reports the end of each sound as an event of the frame loop. The tone tests call a plain
 * function that turns a description, rate, channel count and start offset into samples. The
 * service tests share a fixture whose open() has to run first: it chooses the SDL driver, plugs
 * the service into a runtime and registers two sounds. After that the audio runs in real time
 * while the test steps frames, so waiting loops have deadlines instead of fixed frame counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/sdl_sound.h"
#include "platform/tone.h"
#include "runtime/runtime.h"

namespace {

using namespace std::chrono_literals;
using Wave = rt::SoundDesc::Wave;

// Compares the sign of each sample on the first channel with the one a frame earlier, so
// interleaved channels are not counted twice. A sine crosses zero twice per period: 440 Hz over
// 0.2 s is 88 periods, or 176 crossings.
int zeroCrossings(const std::vector<int16_t>& s, int channels) {
    int n = 0;
    for (size_t i = channels; i < s.size(); i += channels) n += (s[i - channels] < 0) != (s[i] < 0);
    return n;
}

// An empty vector gives 0, so a check with only an upper bound would also pass when there are no
// samples.
int peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

TEST(PlatformTone, LengthPitchGainAndNoClicks) {
    rt::SoundDesc d{200, {440}, Wave::Sine, 0.5};
    auto s = platform::synthesize(d, 44100, 2, 0);
    // 200 ms at 44100 Hz are 8820 frames, each with two samples.
    ASSERT_EQ(s.size(), 8820u * 2);
    EXPECT_NEAR(zeroCrossings(s, 2), 176, 4);  // 440 Hz over 0.2 s
    // A gain of 1 reaches 0.8 of full scale, so a gain of 0.5 peaks near 13107.
    EXPECT_NEAR(peak(s), 0.5 * 0.8 * 32767, 200);
    // A tone that began or ended far from zero would be heard as a click.
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
    for (size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]);  // the same on every channel

    // Two notes one after another: the second half has the second pitch.
    auto two = platform::synthesize({200, {220, 880}, Wave::Sine, 0.5}, 44100, 1, 0);
    // With one channel, half the samples are half the time: 0.1 s holds 44 crossings at 220 Hz and
    // 176 at 880 Hz.
    std::vector<int16_t> a(two.begin(), two.begin() + two.size() / 2), b(two.begin() + two.size() / 2, two.end());
    EXPECT_NEAR(zeroCrossings(a, 1), 44, 3);
    EXPECT_NEAR(zeroCrossings(b, 1), 176, 4);

    // Starting later cuts the front off.
    auto late = platform::synthesize(d, 44100, 2, 150);
    // An offset of 150 ms leaves 50 ms, or 2205 frames. An offset equal to the length leaves
    // nothing.
    EXPECT_EQ(late.size(), 2205u * 2);
    EXPECT_TRUE(platform::synthesize(d, 44100, 2, 200).empty());
    EXPECT_TRUE(platform::synthesize({0, {440}, Wave::Sine, 0.5}, 44100, 2, 0).empty());
}

TEST(PlatformTone, EveryWaveSoundsAndNoiseRepeatsWithItsSeed) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Noise}) {
        auto s = platform::synthesize({100, {300, 600}, w, 1.0}, 22050, 1, 0, 5);
        // The lower bound catches a wave kind that comes out silent, the upper one a kind that
        // exceeds the 0.8 level; the extra 1 allows for rounding.
        EXPECT_GT(peak(s), 8000) << int(w);
        EXPECT_LE(peak(s), 32767 * 0.8 + 1) << int(w);
    }
    rt::SoundDesc n{100, {2000}, Wave::Noise, 0.7};
    EXPECT_EQ(platform::synthesize(n, 22050, 1, 0, 9), platform::synthesize(n, 22050, 1, 0, 9));
    EXPECT_NE(platform::synthesize(n, 22050, 1, 0, 9), platform::synthesize(n, 22050, 1, 0, 10));
    // Out-of-range gains are held to 0..1; silent notes are silence.
    EXPECT_LE(peak(platform::synthesize({50, {440}, Wave::Square, 7}, 22050, 1, 0)), 32767);
    EXPECT_EQ(peak(platform::synthesize({50, {0}, Wave::Sine, 1}, 22050, 1, 0)), 0);
}

// Runs frames until `done`, giving the audio thread real time.
template <class F>
bool stepUntil(rt::Runtime& rt, F done, std::chrono::milliseconds limit = 5s) {
    // The deadline is in wall-clock time because the audio advances by itself; a sound that never
    // ends gives false instead of a hang.
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        rt.step();
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

class PlatformSound : public ::testing::Test {
protected:
    void open(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // The driver variable is set before this, since SDL reads it when its audio starts.
        sound = std::make_shared<platform::SdlSoundService>();
        auto s = rt::Services::inMemory();
        s.sound = sound;
        runtime = std::make_unique<rt::Runtime>(rt::RuntimeConfig{}, s);
        sound->library().add("eat", "coin", {120, {988, 1319}, Wave::Square, 0.4});
        sound->library().add("eat", "music1", {3000, {262, 330, 392}, Wave::Triangle, 0.3});
        std::string why;
        // The result is kept and not asserted, because one test expects opening to fail.
        opened = sound->open(why);
        reason = why;
    }
    ~PlatformSound() override {
        // The service shuts down while the runtime still exists. Both pointers are filled by
        // open(), so a test that skips it would dereference null here.
        sound->shutdown();
        runtime.reset();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    std::shared_ptr<platform::SdlSoundService> sound;
    std::unique_ptr<rt::Runtime> runtime;
    bool opened = false;
    std::string reason;
};

TEST_F(PlatformSound, PlaysAloudAndTellsTheEndBetweenFrames) {
    open("dummy");
    ASSERT_TRUE(opened) << reason;
    auto ch = rt::services().sound->play("eat", "coin", 0, 2, 0.8);
    EXPECT_TRUE(runtime->trace().contains("sound eat coin 2 0.8"));
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(sound->playingCount(), 1u);
    int completes = 0;
    // The flag is true only around step(), so a Complete that fired during the sleep would be
    // recorded as false.
    bool inStep = false, completedInStep = false;
    ch->addListener(rt::ev::Complete, nullptr, "", [&](rt::Event&) {
        ++completes;
        completedInStep = inStep;
    });
    auto end = std::chrono::steady_clock::now() + 5s;
    while (completes == 0 && std::chrono::steady_clock::now() < end) {
        inStep = true;
        runtime->step();
        inStep = false;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(completedInStep);
    EXPECT_FALSE(ch->playing());
    EXPECT_TRUE(runtime->trace().contains("soundComplete eat coin"));
    runtime->run(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sound->playingCount(), 0u);
}

TEST_F(PlatformSound, StoppedChannelNeverCompletesAndVolumeIsTraced) {
    open("dummy");
    ASSERT_TRUE(opened) << reason;
    auto music = rt::services().sound->play("eat", "music1", 0, 999, 1);
    int completes = 0;
    music->addListener(rt::ev::Complete, nullptr, "", [&](rt::Event&) { ++completes; });
    music->setVolume(0.25);
    EXPECT_DOUBLE_EQ(music->volume(), 0.25);
    EXPECT_TRUE(runtime->trace().contains("soundVolume eat music1 0.25"));
    runtime->run(2);
    // Completes is checked only at the end of the test, after the coins have played out, so a late
    // Complete of the stopped music would still be counted.
    music->stop();
    EXPECT_FALSE(music->playing());
    EXPECT_TRUE(runtime->trace().contains("soundStop eat music1"));
    EXPECT_EQ(sound->playingCount(), 0u);
    // Many short sounds at once: channels are added as needed, and all of them end.
    std::vector<std::shared_ptr<rt::SoundChannel>> many;
    for (int i = 0; i < 40; ++i) many.push_back(rt::services().sound->play("eat", "coin"));
    EXPECT_TRUE(stepUntil(*runtime, [&] {
        for (auto& c : many)
            if (c->playing()) return false;
        return true;
    }));
    EXPECT_EQ(completes, 0);
}

TEST_F(PlatformSound, UnknownSoundCompletesOnTheNextFrame) {
    open("dummy");
    ASSERT_TRUE(opened) << reason;
    auto ch = rt::services().sound->play("eat", "nope");
    int completes = 0;
    ch->addListener(rt::ev::Complete, nullptr, "", [&](rt::Event&) { ++completes; });
    runtime->step();
    runtime->step();
    EXPECT_EQ(completes, 1);
}

TEST_F(PlatformSound, WithoutAnAudioDeviceItRunsSilentInFrameTime) {
    // SDL has no driver of this name, so open() fails and must give a reason.
    open("no-such-driver");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(sound->audible());
    auto ch = rt::services().sound->play("eat", "coin");  // 120 ms: done within 5 frames
    int completes = 0;
    ch->addListener(rt::ev::Complete, nullptr, "", [&](rt::Event&) { ++completes; });
    // Nothing sleeps here: the end comes from the number of frames, too early after two and due
    // after six.
    runtime->run(2);
    EXPECT_EQ(completes, 0);
    runtime->run(4);
    EXPECT_EQ(completes, 1);
}

}  // namespace
