#pragma once
#include <string>

#include "runtime/clip.h"
#include "runtime/services.h"

namespace game {

// Registers the cover's library sounds with the sound service.
void registerCoverSounds(rt::SoundLibrary& library);

// The cover's sound singleton, one per module instance.
class SoundManagerM : public rt::Clip {
public:
    SoundManagerM();
    const char* className() const override { return "SoundManagerM"; }
    // The instance of the module that `anyNode` belongs to.
    static SoundManagerM& GetInstance(const rt::Node& anyNode);
    void playEffectSound(int effect);
    const std::string& clickSound() const { return _pClickSound; }

private:
    void initAllSound();
    std::string _pClickSound;
};

}  // namespace game
