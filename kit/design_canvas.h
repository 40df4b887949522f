#pragma once

// The design canvas: every module lays itself out on one portrait canvas of 1080 x 1920
// units (9:16), its origin at the top-left corner. The host fits the canvas to the screen
// (whole, centred, at one scale) and clips each module root to it; modules draw and place in
// its units and never see the screen's pixels.

namespace kit {

inline constexpr double kDesignWidth = 1080;
inline constexpr double kDesignHeight = 1920;

}  // namespace kit
