#pragma once
#include "kit/design_canvas.h"

// Where every make page stands on its level root, and the page-space positions that the
// pages share. The level root is laid out on the design canvas (kit/design_canvas.h); each
// page is placed with its origin at (kPageX, kPageY) of the root and unscaled, so that in
// page coordinates:
//   - x runs from -540 (left edge of the canvas) to 540 (right edge): a tool's slide-in
//     start (x 950 and beyond) lies out of view at the right, its slide-out target
//     (x -1200 and beyond) out of view at the left, and the cursor parking x 2000 far out
//     at the right;
//   - y runs from -1200 (top of the canvas) to 720 (bottom): the OK button shown at y -836
//     stands high in view, parked at y -1350 or -1400 it lies wholly above the canvas;
//   - the tool and strip area lies low on the page (page y above 270), the work area above
//     it, so the lift lines (page y 270, 320, 420) and the pull lines (470, 520) separate
//     the two; the level root's click line (root y 1364) is page y 164.
// Page art is drawn around the page origin within these limits: an item's drawing stays
// within 400 units of its own origin, so the positions above keep it out of view.

namespace levels {

inline constexpr double kPageX = 540;
inline constexpr double kPageY = 1200;

// Step captions stand centred on this page y (root y 196: with their plates, clear below the
// exit button, whose box ends at root y 150, and above the OK button shown at root y 364).
inline constexpr double kTitleY = -1004;

// The tool row below the work area (page y) of the assembly and rice mixing pages, and where
// their tools slide in from (page x, out of view at the right).
inline constexpr double kToolRowY = 470;
inline constexpr double kToolEntryX = 1050;

// Cursor clips wait here (page x) when idle.
inline constexpr double kCursorParkX = 2000;

// The OK button (page y): shown, and its two parking heights.
inline constexpr double kOkShowY = -836;
inline constexpr double kOkParkY = -1400;
inline constexpr double kOkParkYLow = -1350;

// The level root's click line (root y): presses on named nodes below it click.
inline constexpr double kClickLineY = 1364;

// Where the exit button stands on the level root (above the click line: it does not click).
inline constexpr double kExitButtonX = 90;
inline constexpr double kExitButtonY = 90;

}  // namespace levels
