/*
 * Plays synthesized sounds through SDL_mixer. A play request finds the sound's description,
 * renders its samples on first use, wraps them in a chunk from the start offset, reserves a mixer
 * channel and starts it; where a step fails, the silent service plays instead. The mixer reports
 * finished channels through a callback that may run on its audio thread, so the table of playing
 * channels is shared under one lock. One service at a time holds the device, from open() to
 * shutdown().
 */
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/tone.h"
#include "runtime/runtime.h"

namespace platform {

namespace {

class MixerChannel;

// The mixer reports finished channels through a plain function from its audio thread, so
// the channels playing aloud are kept here, behind one lock. Never call into the mixer
// while holding it: the mixer calls back with its own lock held.
std::mutex gMutex;
// Set by open() and cleared by shutdown(), under gMutex. While it is null, the mixer's callback
// does nothing.
SdlSoundService::Impl* gActive = nullptr;

bool sameDesc(const rt::SoundDesc& a, const rt::SoundDesc& b) {
    return a.durationMs == b.durationMs && a.notesHz == b.notesHz && a.wave == b.wave && a.gain == b.gain;
}

// 0.5 gives 64 of the mixer's 128 steps, and 1.7 is cut to 128. An infinite or undefined volume
// becomes silence, not full volume.
int mixVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlSoundService::Impl {
    bool open = false;
    int rate = 44100, channels = 2;
    int allocated = 0;
    rt::Runtime* runtime = nullptr;                        // guarded by gMutex
    std::map<int, std::shared_ptr<MixerChannel>> playing;  // guarded by gMutex

    struct Sound {
        rt::SoundDesc desc;
        // The chunks point into this buffer and hold no copy, so it must not be resized or freed
        // while they exist.
        std::vector<int16_t> pcm;
        std::map<long, Mix_Chunk*> chunks;  // by start offset in ms
    };
    // Not locked, since the mixer's callback never touches the sounds. Each Sound is held by
    // pointer, so moving it to the replaced list leaves its samples where they are.
    std::map<std::string, std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<Sound>> replaced;  // may still be playing; freed at shutdown

    Mix_Chunk* chunkFor(const std::string& module, const std::string& id, const rt::SoundDesc& d, double startMs);
    void freeAll();
};

namespace {

class MixerChannel : public rt::BasicSoundChannel {
public:
    MixerChannel(std::string module, std::string id, double volume, SdlSoundService::Impl* impl)
        : BasicSoundChannel(std::move(module), std::move(id), volume), impl_(impl) {}
    // -1 until doPlay() has reserved a mixer channel.
    int index = -1;

protected:
    // Takes the entry out under the lock, then halts without it. The callback raised by the halt
    // finds no entry and does not report a finish. Once a sound has ended, its index may belong to
    // another channel; the comparison with this keeps a late stop from halting that one.
    void onStop() override {
        bool ours = false;
        {
            std::lock_guard lock(gMutex);
            auto it = impl_->playing.find(index);
            if (gActive == impl_ && it != impl_->playing.end() && it->second.get() == this) {
                keep_ = it->second;  // released below, on this thread
                impl_->playing.erase(it);
                ours = true;
            }
        }
        if (ours) Mix_HaltChannel(index);
        // This may release the last reference to the channel, so no member is used after it.
        keep_.reset();
    }
    void onVolume(double v) override {
        bool ours = false;
        {
            std::lock_guard lock(gMutex);
            auto it = impl_->playing.find(index);
            ours = gActive == impl_ && it != impl_->playing.end() && it->second.get() == this;
        }
        if (ours) Mix_Volume(index, mixVolume(v));
    }

private:
    SdlSoundService::Impl* impl_;
    std::shared_ptr<MixerChannel> keep_;
};

// From the mixer (its audio thread, or inside a halt on the main thread).
void onChannelFinished(int index) {
    std::lock_guard lock(gMutex);
    if (!gActive) return;
    // An entry exists only after doPlay() has set the runtime, so the post below has one to go to.
    // No entry means that the channel was stopped on purpose.
    auto it = gActive->playing.find(index);
    if (it == gActive->playing.end()) return;
    std::shared_ptr<MixerChannel> ch = std::move(it->second);
    gActive->playing.erase(it);
    ch->finished();
    // The channel lives until its notice has been handed over, and goes on the main thread.
    gActive->runtime->post([ch]() mutable { ch.reset(); });
}

}  // namespace

Mix_Chunk* SdlSoundService::Impl::chunkFor(const std::string& module, const std::string& id, const rt::SoundDesc& d,
                                           double startMs) {
    std::string key = module + "/" + id;
    auto& slot = sounds[key];
    // The old sound may still be playing, so it is set aside and not freed. Moving it out leaves
    // the slot null, and the next step fills it again.
    if (slot && !sameDesc(slot->desc, d)) replaced.push_back(std::move(slot));
    if (!slot) {
        slot = std::make_unique<Sound>();
        slot->desc = d;
        // The seed depends on the key alone, so a sound gets the same one each time it is
        // synthesized.
        uint32_t seed = 2166136261u;
        for (unsigned char c : key) seed = (seed ^ c) * 16777619u;
        slot->pcm = synthesize(d, rate, channels, 0, seed);
    }
    // Starts are rounded to whole milliseconds so that near ones share a chunk: 250.4 and 250 both
    // use 250. Negative starts count as 0.
    long startKey = startMs > 0 ? std::lround(startMs) : 0;
    auto it = slot->chunks.find(startKey);
    if (it != slot->chunks.end()) return it->second;
    size_t frame = static_cast<size_t>(channels);
    // 250 ms at 44100 Hz is 11025 frames, or 22050 samples in stereo. Cutting to whole frames
    // before multiplying keeps the left and right samples in their places.
    size_t offset = static_cast<size_t>(static_cast<double>(startKey) * rate / 1000.0) * frame;
    if (offset >= slot->pcm.size()) return nullptr;
    Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data() + offset),
                                     static_cast<Uint32>((slot->pcm.size() - offset) * sizeof(int16_t)));
    if (c) slot->chunks[startKey] = c;
    return c;
}

// Call only after the mixer's channels are halted. The chunks go first, because they point into
// the samples that the clear() calls free.
void SdlSoundService::Impl::freeAll() {
    auto freeSound = [](Sound& s) {
        for (auto& [k, c] : s.chunks) Mix_FreeChunk(c);
        s.chunks.clear();
    };
    for (auto& [k, s] : sounds) freeSound(*s);
    for (auto& s : replaced) freeSound(*s);
    sounds.clear();
    replaced.clear();
}

SdlSoundService::SdlSoundService() : impl_(std::make_unique<Impl>()) {}

SdlSoundService::~SdlSoundService() { shutdown(); }

bool SdlSoundService::open(std::string& why) {
    if (impl_->open) return true;
    {
        std::lock_guard lock(gMutex);
        if (gActive) {
            why = "another sound service holds the audio device";
            return false;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than asked for; the samples are
    // synthesized to match. The format has no such freedom, because the samples are 16-bit.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        why = "the audio device offers no 16-bit output";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    impl_->rate = rate;
    impl_->channels = channels;
    impl_->allocated = Mix_AllocateChannels(16);
    {
        std::lock_guard lock(gMutex);
        impl_->runtime = rt::Runtime::exists() ? &rt::runtime() : nullptr;
        gActive = impl_.get();
    }
    Mix_ChannelFinished(onChannelFinished);
    impl_->open = true;
    return true;
}

void SdlSoundService::shutdown() {
    if (!impl_->open) return;
    std::map<int, std::shared_ptr<MixerChannel>> stopped;
    {
        // With the table emptied first, a late callback finds nothing to do. The swapped-out
        // channels stay alive until this function returns and are released outside the lock,
        // without a finish notice. Halting must come before freeAll(), or the mixer could read
        // freed samples.
        std::lock_guard lock(gMutex);
        gActive = nullptr;
        stopped.swap(impl_->playing);
    }
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    impl_->freeAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->open = false;
}

bool SdlSoundService::audible() const { return impl_->open; }

// Channels that fell back to the silent service are not counted.
size_t SdlSoundService::playingCount() const {
    std::lock_guard lock(gMutex);
    return impl_->playing.size();
}

std::shared_ptr<rt::SoundChannel> SdlSoundService::doPlay(const std::string& module, const std::string& id,
                                                          double startMs, int loops, double volume) {
    const rt::SoundDesc* d = library_.find(module, id);
    if (!impl_->open || !d) return SilentSoundService::doPlay(module, id, startMs, loops, volume);
    {
        std::lock_guard lock(gMutex);
        impl_->runtime = &rt::runtime();  // the finished notices go to the runtime that plays
    }
    Mix_Chunk* chunk = impl_->chunkFor(module, id, *d, startMs);
    // Also the way out for a start at or past the end of the sound.
    if (!chunk) return SilentSoundService::doPlay(module, id, startMs, loops, volume);

    auto ch = std::make_shared<MixerChannel>(module, id, volume, impl_.get());
    for (;;) {
        int free = -1;
        {
            std::lock_guard lock(gMutex);
            for (int i = 0; i < impl_->allocated; ++i) {
                if (!impl_->playing.count(i)) {
                    free = i;
                    break;
                }
            }
            if (free >= 0) {
                // Entered before the sound starts, so that the callback finds the channel however
                // short the sound is.
                ch->index = free;
                impl_->playing[free] = ch;
            }
        }
        if (free >= 0) break;
        // The pool doubles from 16 up to 512; when all of those are busy, the sound plays
        // silently.
        if (impl_->allocated >= 512) return SilentSoundService::doPlay(module, id, startMs, loops, volume);
        impl_->allocated = Mix_AllocateChannels(impl_->allocated * 2);
    }
    Mix_Volume(ch->index, mixVolume(volume));
    // The mixer counts repeats, not plays: 3 loops become 2, and 0 or 1 become 0. The lower bound
    // also keeps out -1, which would repeat forever.
    if (Mix_PlayChannel(ch->index, chunk, std::max(1, loops) - 1) < 0) {
        rt::debug("sound " + module + "/" + id + " could not be played: " + Mix_GetError());
        {
            std::lock_guard lock(gMutex);
            impl_->playing.erase(ch->index);
        }
        return SilentSoundService::doPlay(module, id, startMs, loops, volume);
    }
    return ch;
}

}  // namespace platform
