#pragma once

namespace rt {
class Node;
}

namespace game::eat {

// The black flash at every hand-over: the module's fade overlay turns the screen black at
// once and fades it back in. `root` is the module root; it must stand on the stage.
void darkFlash(rt::Node& root);

}  // namespace game::eat
