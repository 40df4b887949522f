#pragma once

// The sushi types the restaurant serves and the pieces each makes on the tray.
namespace game::eat {

inline constexpr int kSushiTypes = 11;

// Pieces of the finished sushi of each type (index = type).
inline constexpr int kPiecesOfType[kSushiTypes + 1] = {0, 7, 1, 3, 7, 3, 7, 3, 5, 3, 3, 4};
// 0 outside 1 ... 11.
inline int piecesOfType(unsigned type) { return type >= 1 && type <= kSushiTypes ? kPiecesOfType[type] : 0; }

}  // namespace game::eat
