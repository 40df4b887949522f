#pragma once

namespace game {

// The saved sushi type: the type that the first customer orders at the next start.
class BuySo {
public:
    // Sets the saved type and flushes the store at once. A type outside 1 ... 11 is not
    // written (debug line).
    static void saveCurrentSushiType(unsigned type);
    // The saved type; 1 when nothing usable is stored (absent, 0, out of range, not a number).
    static unsigned getCurrentSushiType();
};

}  // namespace game
