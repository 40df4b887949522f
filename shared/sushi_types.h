#pragma once

// The sushi types of the game. What each is made of, and how many pieces it is served as, is
// the kit's table of sushi forms (kit/sushi_form.h).
namespace game {

inline constexpr int kSushiTypes = 11;
inline bool validSushiType(long long t) { return t >= 1 && t <= kSushiTypes; }

}  // namespace game
