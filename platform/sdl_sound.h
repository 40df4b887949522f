#pragma once
#include <memory>
#include <string>

#include "runtime/services.h"

namespace platform {

// Library sounds played aloud through SDL_mixer as generated tones. The end notice comes
// from the mixer when a channel has played out and reaches the game between frames on the
// main thread (never after stop). Without an audio device, and for sounds the library does
// not know, it behaves exactly as the silent service: channels timed in frame time.
class SdlSoundService : public rt::SilentSoundService {
public:
    SdlSoundService();
    ~SdlSoundService() override;
    SdlSoundService(const SdlSoundService&) = delete;
    SdlSoundService& operator=(const SdlSoundService&) = delete;

    // Opens the audio device; false with the reason when there is none (then it stays silent).
    bool open(std::string& why);
    // Stops every channel and closes the device; no end notice is sent afterwards. Call it
    // before the runtime ends.
    void shutdown();
    bool audible() const;
    // Channels playing aloud now.
    size_t playingCount() const;

    struct Impl;

protected:
    std::shared_ptr<rt::SoundChannel> doPlay(const std::string& module, const std::string& id, double startMs,
                                             int loops, double volume) override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
