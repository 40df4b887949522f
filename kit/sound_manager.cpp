#include "kit/sound_manager.h"

#include <algorithm>

#include "runtime/module.h"
#include "runtime/runtime.h"

namespace kit {

SoundManager::SoundManager(std::string moduleName) : module_(std::move(moduleName)) {
    _pClickSound = module_ == "01" ? LEVEL01_CLICK_SOUND : CLICK_SOUND;
    _cutSound = CUT_SOUND;
    _cutSound2 = CUT_SOUND2;
    initAllSound();
}

SoundManager& SoundManager::GetInstance(rt::Node& moduleNode) {
    if (rt::ModuleContext* ctx = rt::moduleOf(moduleNode)) {
        if (auto* existing = ctx->find<SoundManager>()) return *existing;
        return ctx->singleton<SoundManager>(ctx->name());
    }
    // Outside every module: one shared instance. It outlives any one runtime, so it keeps no
    // channels and makes sure of its sounds in the current library at each call.
    static SoundManager loose{std::string()};
    rt::debug("SoundManager: node \"" + moduleNode.name + "\" belongs to no module; using the module-less sounds");
    return loose;
}

void SoundManager::initAllSound() {
    auto& sound = rt::services().sound;
    if (!sound) return;
    auto& lib = sound->library();
    using Wave = rt::SoundDesc::Wave;
    auto add = [&](const std::string& id, rt::SoundDesc d) {
        if (!lib.find(module_, id)) lib.add(module_, id, d);
    };
    // A short bright click, a swish for the swipe and a duller chop for the knife.
    add(_pClickSound, {60, {1320}, Wave::Square, 0.35});
    add(_cutSound, {180, {900}, Wave::Noise, 0.4});
    add(_cutSound2, {140, {220, 160}, Wave::Triangle, 0.5});
}

std::string SoundManager::soundFor(int id) const {
    switch (id) {
        case 1: return _pClickSound;
        case 8: return _cutSound;
        case 9: return _cutSound2;
        default: return {};
    }
}

void SoundManager::playEffectSound(int id) {
    const std::string sound = soundFor(id);
    if (sound.empty()) return;
    auto& service = rt::services().sound;
    if (!service) return;
    if (module_.empty()) {
        initAllSound();
        service->play(module_, sound, 0, 1, 1);
        return;
    }
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [](const std::shared_ptr<rt::SoundChannel>& c) { return !c || !c->playing(); }),
                   playing_.end());
    playing_.push_back(service->play(module_, sound, 0, 1, 1));
}

}  // namespace kit
