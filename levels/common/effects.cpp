/*
 * Hands sound effects and the dark flash to the singletons obtained for the module of the given
 * node.
 */
#include "levels/common/effects.h"

#include "kit/dark_scene.h"
#include "kit/sound_manager.h"
#include "runtime/runtime.h"

namespace levels {

void playEffect(rt::Node& moduleNode, int effect) {
    kit::SoundManager::GetInstance(moduleNode).playEffectSound(effect);
}

void flashDark(rt::Node& moduleNode) { kit::DarkScene::getInstanse(rt::runtime().stage(), moduleNode).dark(); }

}  // namespace levels
