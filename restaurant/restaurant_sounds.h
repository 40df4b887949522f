#pragma once
#include <memory>
#include <string>

#include "runtime/life.h"
#include "runtime/services.h"

namespace rt {
class Clip;
class Runtime;
class ModuleContext;
}  // namespace rt

namespace game::eat {

inline constexpr const char* kModule = "eat";

// Puts the restaurant's effect sounds and music tracks into the sound library.
void registerRestaurantSounds(rt::SoundLibrary& lib);

// The restaurant's short effects by number:
//   1 click, 2 customer, 3 (silent: blocks the others until the next reset), 4 money,
//   5 fire, 6 win, 7 unwin, 8 page turn (unused), 9 (nothing), 10 eat.
class RestaurantSounds : public rt::Owner {
public:
    RestaurantSounds();
    // The module's one instance.
    static RestaurantSounds& GetInstance(rt::ModuleContext& ctx);

    void playEffectSound(int id);
    // Arms a music button (flips the music switch) and an effect button (switches the
    // effects on and off, frame 1 on, frame 2 off). Nothing in the restaurant shows them.
    void initBtn(rt::Clip& soundBtn, rt::Clip& effectBtn);
    // Library sound id of an effect number; empty for none.
    static std::string soundOf(int id);

    bool isEffect() const { return _isEffect; }
    bool isSound() const { return _isSound; }
    int effectId() const { return _effectId; }

private:
    void initAllSound();
    void initEffectId() { _effectId = 0; }
    void goEffectClick();
    void changeEffectState();
    void goShoundClick();

    bool _isEffect = true;
    bool _isSound = true;
    int _effectId = 0;
    std::weak_ptr<rt::Clip> _effectBtn, _soundBtn;
};

// The restaurant music: one of three tracks by sushi type, looped at half volume.
class SoundManagerBg1 : public rt::Owner {
public:
    static SoundManagerBg1& GetInstance(rt::ModuleContext& ctx);

    void playBackSound(unsigned shousiType);
    void stopBackSound();

    unsigned bgSoundId() const { return bgSoundId_; }
    // Library id of the track of a sushi type.
    static std::string trackOf(unsigned shousiType);
    // Sushi types outside 1 ... 11 are taken as 1 (and logged).
    static unsigned checkedType(unsigned shousiType, const char* where);

private:
    void onBackgroundComplete();

    std::shared_ptr<rt::SoundChannel> channel_;
    unsigned bgSoundId_ = 0;
    uint64_t generation_ = 0;  // the channel whose end restarts the track
};

}  // namespace game::eat
