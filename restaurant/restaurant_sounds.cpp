/*
 * Registers the module's sounds and plays them through two singletons kept per module context, one
 * for effects and one for music. Effects are chosen by number, music by sushi type from three
 * tracks. A track loops by being started again from its own end event. generation_ changes at
 * every start and stop, so an end event from an earlier start no longer restarts anything.
 */
#include "restaurant/restaurant_sounds.h"

#include "runtime/clip.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace game::eat {

void registerRestaurantSounds(rt::SoundLibrary& lib) {
    using W = rt::SoundDesc::Wave;
    // These names must match those in soundOf() and the "bg" names built for the music, since
    // sounds are played by module and name.
    lib.add(kModule, "ClickSound", {80, {880}, W::Square, 0.3});
    lib.add(kModule, "CustomerSound", {400, {523, 659, 784}, W::Sine, 0.4});
    lib.add(kModule, "MoneySound", {300, {1319, 1760}, W::Triangle, 0.4});
    lib.add(kModule, "FireSound", {600, {300, 200, 150}, W::Noise, 0.3});
    lib.add(kModule, "WinSound", {500, {659, 784, 1047}, W::Sine, 0.5});
    lib.add(kModule, "UnWinSound", {600, {392, 330, 262}, W::Triangle, 0.5});
    lib.add(kModule, "FanShu", {150, {600, 900}, W::Noise, 0.2});
    lib.add(kModule, "EatSound", {250, {220, 330}, W::Square, 0.3});
    // Music tracks: short tunes, looped by the music singleton.
    lib.add(kModule, "bg0", {4000, {523, 659, 784, 659, 587, 698, 880, 698}, W::Triangle, 0.3});
    lib.add(kModule, "bg1", {4000, {440, 554, 659, 554, 494, 622, 740, 622}, W::Triangle, 0.3});
    lib.add(kModule, "bg2", {4000, {392, 494, 587, 494, 440, 523, 659, 523}, W::Triangle, 0.3});
}

// ---------------------------------------------------------------- effects

RestaurantSounds::RestaurantSounds() { initAllSound(); }

RestaurantSounds& RestaurantSounds::GetInstance(rt::ModuleContext& ctx) { return ctx.singleton<RestaurantSounds>(); }

void RestaurantSounds::initAllSound() {
    // The sounds live in the library; nothing to make per instance.
}

std::string RestaurantSounds::soundOf(int id) {
    switch (id) {
        case 1: return "ClickSound";
        case 2: return "CustomerSound";
        case 4: return "MoneySound";
        case 5: return "FireSound";
        case 6: return "WinSound";
        case 7: return "UnWinSound";
        case 8: return "FanShu";
        case 10: return "EatSound";
        // Numbers without a case, such as 3 and 9, give an empty name, and playEffectSound() then
        // plays nothing.
        default: return {};
    }
}

void RestaurantSounds::playEffectSound(int id) {
    if (!_isEffect) return;
    // While _effectId is 3, calls with another number than 0 are dropped, even those with 3
    // itself.
    if (_effectId == 3 && id != 0) return;
    _effectId = id;
    std::string sound = soundOf(id);
    if (!sound.empty()) rt::services().sound->play(kModule, sound);
    rt::clock().delay(this, 20, [this] { initEffectId(); });
}

void RestaurantSounds::initBtn(rt::Clip& soundBtn, rt::Clip& effectBtn) {
    _soundBtn = std::static_pointer_cast<rt::Clip>(soundBtn.ptr());
    _effectBtn = std::static_pointer_cast<rt::Clip>(effectBtn.ptr());
    soundBtn.mouseChildren = false;
    effectBtn.mouseChildren = false;
    soundBtn.addListener(rt::ev::Click, this, "soundBtn", [this](rt::Event&) { goShoundClick(); });
    effectBtn.addListener(rt::ev::Click, this, "effectBtn", [this](rt::Event&) { goEffectClick(); });
    changeEffectState();
}

void RestaurantSounds::goEffectClick() {
    // The click comes before the switch, so turning effects off is still heard while turning them
    // on is silent.
    playEffectSound(1);
    _isEffect = !_isEffect;
    changeEffectState();
}

void RestaurantSounds::changeEffectState() {
    // Frame 1 means effects are on, frame 2 off. If the button no longer exists, the setting still
    // holds.
    if (auto b = _effectBtn.lock()) b->gotoAndStop(_isEffect ? 1 : 2);
}

void RestaurantSounds::goShoundClick() {
    playEffectSound(1);
    _isSound = !_isSound;
}

// ---------------------------------------------------------------- music

SoundManagerBg1& SoundManagerBg1::GetInstance(rt::ModuleContext& ctx) { return ctx.singleton<SoundManagerBg1>(); }

unsigned SoundManagerBg1::checkedType(unsigned t, const char* where) {
    // An out-of-range type is replaced, not rejected, so music still plays; `where` serves the log
    // text alone.
    if (t >= 1 && t <= 11) return t;
    rt::debug(std::string("restaurant: ") + where + ": sushi type " + std::to_string(t) + " is not 1-11, taking 1");
    return 1;
}

// Types 1, 4, 7 and 10 share "bg0"; type 11 gives 10 % 3 = 1, so "bg1". t must be at least 1,
// because t - 1 would wrap round at 0.
std::string SoundManagerBg1::trackOf(unsigned t) { return "bg" + std::to_string((t - 1) % 3); }

void SoundManagerBg1::playBackSound(unsigned shousiType) {
    shousiType = checkedType(shousiType, "music");
    bgSoundId_ = (shousiType - 1) % 3;
    // The old track is stopped before the new one starts, or both would sound together.
    if (channel_) channel_->stop();
    channel_.reset();
    onBackgroundComplete();
}

void SoundManagerBg1::stopBackSound() {
    // Raising the number makes the end event of the stopped track stale, so it cannot bring the
    // music back.
    ++generation_;
    if (channel_) channel_->stop();
    channel_.reset();
}

void SoundManagerBg1::onBackgroundComplete() {
    // The listener keeps its own copy: if a track starts as 5 and a stop raises the field to 6,
    // its end event finds 5 against 6 and does nothing.
    uint64_t gen = ++generation_;
    channel_ = rt::services().sound->play(kModule, "bg" + std::to_string(bgSoundId_), 0, 1, 0.5);
    // Without a channel there is no end event to wait for, so the music stays silent until
    // playBackSound() is called again.
    if (!channel_) return;
    channel_->addListener(rt::ev::Complete, this, "trackEnd", [this, gen](rt::Event&) {
        // Only the end of the track now playing starts it anew.
        if (gen == generation_) onBackgroundComplete();
    });
}

}  // namespace game::eat
