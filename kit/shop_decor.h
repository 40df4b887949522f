#pragma once
#include <cstdint>

#include "runtime/graphics.h"

// The shop's furnishings that the cover's shop front and the restaurant's room both show,
// drawn one way for both. Outlines are the game's dark ink.
namespace kit {

inline constexpr uint32_t kShopInk = 0x3B2418;

// A red paper lantern: its cord from cordTop down to `top`, black caps, ribs and a tassel;
// `width` across, the paper `height` tall, centred on cx.
void drawPaperLantern(rt::Graphics& g, double cx, double cordTop, double top, double width, double height);

// A noren: `panels` indigo cloth panels side by side over [x, x + width] from `top` to
// `bottom`, white waves along their hems, on a wooden rod. Crests are the caller's.
void drawNoren(rt::Graphics& g, double x, double width, double top, double bottom, int panels);

}  // namespace kit
