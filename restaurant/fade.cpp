/*
 * Starts the dark overlay on the root's stage; without a stage it only logs and returns.
 */
#include "restaurant/fade.h"

#include "kit/dark_scene.h"
#include "runtime/runtime.h"

namespace game::eat {

void darkFlash(rt::Node& root) {
    rt::Stage* stage = root.stage();
    if (!stage) {
        rt::debug("restaurant: no stage for the black flash");
        return;
    }
    kit::DarkScene::getInstanse(*stage, root).dark();
}

}  // namespace game::eat
