#pragma once

namespace game {

// Names of the host's local stores and their fields.
inline constexpr const char* kFirstOpenedStore = "maki_pals.firstopened";
inline constexpr const char* kFirstOpenField = "firstopen";
inline constexpr const char* kBuySuccStore = "maki_pals.buy_succ";
inline constexpr const char* kSushiTypeField = "sushiType";
inline constexpr const char* kPrivacyReadStore = "rice_stall_first_time222";
inline constexpr const char* kReadedField = "readed";

inline constexpr unsigned kSushiTypes = 11;
inline bool validSushiType(long long t) { return t >= 1 && t <= kSushiTypes; }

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
