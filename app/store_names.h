#pragma once

// Names of the game's local stores and their fields. Saved records are found by these names:
// changing one loses what players have stored under it.
namespace game {

// The host: set once the player has answered the privacy consent.
inline constexpr const char* kFirstOpenedStore = "maki_pals.firstopened";
inline constexpr const char* kFirstOpenField = "firstopen";
// The saved sushi type (BuySo).
inline constexpr const char* kBuySuccStore = "maki_pals.buy_succ";
inline constexpr const char* kSushiTypeField = "sushiType";
// The cover's privacy consent: set once the player has agreed.
inline constexpr const char* kPrivacyReadStore = "rice_stall_first_time222";
inline constexpr const char* kReadedField = "readed";

}  // namespace game
