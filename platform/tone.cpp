/*
 * Renders a sound description to samples with a running phase that restarts at each note, shaped
 * by a fade at both ends of the note. The loop runs from the very first sample even when a later
 * start is asked for, so that phase and noise are the same there as in a full rendering.
 */
#include "platform/tone.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<int16_t> synthesize(const rt::SoundDesc& d, int rate, int channels, double startMs, uint32_t noiseSeed) {
    // Written as a negation so that a NaN duration is refused too.
    if (rate <= 0 || channels <= 0 || !(d.durationMs > 0)) return {};
    const size_t total = static_cast<size_t>(std::llround(std::min(d.durationMs, 120000.0) * rate / 1000.0));
    const size_t first = startMs > 0 ? static_cast<size_t>(std::llround(startMs * rate / 1000.0)) : 0;
    if (first >= total) return {};
    const std::vector<double> notes = d.notesHz.empty() ? std::vector<double>{440} : d.notesHz;
    // At least 1, or more notes than samples would divide by zero below. The last note takes the
    // remainder: 1000 samples for 3 notes give 333, 333 and 334.
    const size_t perNote = std::max<size_t>(1, total / notes.size());
    const double gain = std::clamp(d.gain, 0.0, 1.0) * 0.8 * 32767.0;
    const size_t ramp = std::max<size_t>(1, static_cast<size_t>(rate * 0.004));

    std::vector<int16_t> out;
    out.reserve((total - first) * channels);
    // The xorshift below would stay at zero forever from a zero seed.
    uint32_t noise = noiseSeed ? noiseSeed : 1;
    double held = 0, phase = 0;
    size_t noteIndex = static_cast<size_t>(-1);
    for (size_t i = 0; i < total; ++i) {
        size_t k = std::min(notes.size() - 1, i / perNote);
        if (k != noteIndex) {
            noteIndex = k;
            phase = 0;
        }
        const double hz = notes[k];
        const size_t pos = i - k * perNote;
        const size_t len = k + 1 == notes.size() ? total - k * perNote : perNote;
        double v = 0;
        if (hz > 0 && std::isfinite(hz)) {
            double prev = phase;
            phase += hz / rate;
            phase -= std::floor(phase);
            switch (d.wave) {
                case rt::SoundDesc::Wave::Sine: v = std::sin(2 * M_PI * phase); break;
                case rt::SoundDesc::Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;
                case rt::SoundDesc::Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
                case rt::SoundDesc::Wave::Noise:
                    // The phase falls below its previous value when it wraps, which marks the new
                    // period.
                    if (phase < prev || i == 0) {  // a new period: a new random value
                        noise ^= noise << 13;
                        noise ^= noise >> 17;
                        noise ^= noise << 5;
                        held = (noise / 4294967295.0) * 2 - 1;
                    }
                    v = held * 0.7;
                    break;
            }
        }
        double env = 1;
        // A short note gets shorter fades: at 44100 Hz the ramp is 176 samples, but a note of 100
        // uses 51. The first and the last sample of a note come out as zero.
        size_t r = std::min(ramp, len / 2 + 1);
        if (pos < r) env = double(pos) / r;
        else if (len - pos <= r) env = double(len - pos - 1) / r;
        if (i < first) continue;
        int16_t s = static_cast<int16_t>(std::lround(std::clamp(v * env, -1.0, 1.0) * gain));
        for (int c = 0; c < channels; ++c) out.push_back(s);
    }
    return out;
}

}  // namespace platform
