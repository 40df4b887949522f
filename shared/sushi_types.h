#pragma once

// The sushi types of the game and the pieces each makes.
namespace game {

inline constexpr int kSushiTypes = 11;
inline bool validSushiType(long long t) { return t >= 1 && t <= kSushiTypes; }

// Pieces of the finished sushi of each type (index = type).
inline constexpr int kPiecesOfType[kSushiTypes + 1] = {0, 7, 1, 3, 7, 3, 7, 3, 5, 3, 3, 4};
// 0 outside 1 ... 11.
inline int piecesOfType(unsigned type) { return type >= 1 && type <= kSushiTypes ? kPiecesOfType[type] : 0; }

}  // namespace game
