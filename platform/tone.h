#pragma once
#include <cstdint>
#include <vector>

#include "runtime/services.h"

namespace platform {

// Renders a library sound as signed 16-bit interleaved samples: the notes one after another
// over the duration, each with a short fade in and out so that nothing clicks. The noise
// wave holds each random value for one period of the note, so its pitch still tells sounds
// apart; the same seed gives the same noise. Starts `startMs` into the sound.
std::vector<int16_t> synthesize(const rt::SoundDesc& d, int rate, int channels, double startMs = 0,
                                uint32_t noiseSeed = 1);

}  // namespace platform
