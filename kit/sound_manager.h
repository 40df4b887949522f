#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/node.h"
#include "runtime/services.h"

namespace kit {

// A level's sound effects by number, one instance per level module (kept in the module's
// context). Effect 1 is the click (level "01": its own `btnSound`, elsewhere `ClickSound`),
// 8 the swipe cut `CutSound`, 9 the knife cut `CutSound2`; any other number plays nothing.
// Each call is a new playback from the start at full volume: quick repeats overlap.
class SoundManager {
public:
    static constexpr const char* CLICK_SOUND = "ClickSound";
    static constexpr const char* LEVEL01_CLICK_SOUND = "btnSound";
    static constexpr const char* CUT_SOUND = "CutSound";
    static constexpr const char* CUT_SOUND2 = "CutSound2";

    // The instance of the module that `moduleNode` belongs to, made (with its sounds) on the
    // module's first call. A node outside every module gets one instance shared by such
    // callers, which plays the sounds under the module name "" (and says so once in the
    // debug log).
    static SoundManager& GetInstance(rt::Node& moduleNode);

    void playEffectSound(int id);

    const std::string& moduleName() const { return module_; }
    // The library sound of an effect number; empty for numbers without one.
    std::string soundFor(int id) const;

    explicit SoundManager(std::string moduleName);

private:
    // Registers a generated tone for each of the module's sounds that its library lacks.
    void initAllSound();

    std::string module_;
    std::string _pClickSound, _cutSound, _cutSound2;
    std::vector<std::shared_ptr<rt::SoundChannel>> playing_;  // kept until played out
};

}  // namespace kit
