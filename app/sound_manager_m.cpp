/*
 * Registers the cover's click, a 90 ms square wave, and plays it through the sound service. The
 * name given to the library and the one set in initAllSound must stay equal, since play asks by
 * that name.
 */
#include "app/sound_manager_m.h"

#include "app/cover_root.h"
#include "runtime/runtime.h"

namespace game {

void registerCoverSounds(rt::SoundLibrary& library) {
    rt::SoundDesc click;
    click.durationMs = 90;
    click.notesHz = {1200, 1800};
    click.wave = rt::SoundDesc::Wave::Square;
    click.gain = 0.25;
    library.add(kCoverModule, "ClickSound", click);
}

SoundManagerM::SoundManagerM() {
    stop();
    initAllSound();
}

void SoundManagerM::initAllSound() { _pClickSound = "ClickSound"; }

SoundManagerM& SoundManagerM::GetInstance(const rt::Node& anyNode) {
    if (auto* ctx = rt::moduleOf(anyNode)) return ctx->singleton<SoundManagerM>();
    // A cover clip outside any module: one shared instance, kept for the whole process.
    static SoundManagerM* loose = new SoundManagerM();
    return *loose;
}

void SoundManagerM::playEffectSound(int effect) {
    // Effect 1 is the click; other numbers do nothing.
    if (effect != 1) return;
    // Silent when no runtime or sound service is there.
    if (!rt::Runtime::exists() || !rt::services().sound) return;
    rt::services().sound->play(kCoverModule, _pClickSound, 0, 1, 1);
}

}  // namespace game
