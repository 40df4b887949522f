#pragma once
#include <cstdint>

#include "kit/language.h"

// The sauces: one entry per sauce number (the `jiangNumArray` entries 1 ... kSauceLooks),
// with everything the game says of it in one place: its names and colour (every bottle,
// sauce layer and cursor), how it lies on a piece, and what the customer does on tasting it
// (the reaction's face and word, and the restaurant's effect sound that goes with it).
//
// Sauce 1 is the mild sauce (the customer laughs), 2 the chili (red), 3 the wasabi (green).
// Numbers outside 1 ... kSauceLooks wrap round into it (0 and below give the last sauce, as
// the frames of a clip would), so a stray number never reads past the table; callers that
// take numbers from records check their range and say so in the debug log.

namespace kit {

inline constexpr int kSauceLooks = 3;

// A customer's face: idle, or the reaction to a sauce.
enum class Mood { Idle, Laugh, Chili, Wasabi };

struct SauceLook {
    const char* nameZh;
    const char* nameEn;
    uint32_t rgb;
    bool dab;    // put on as a dab; otherwise piped on in a zigzag
    Mood face;   // the customer's face on tasting it
    Words word;  // what the customer says then
    int sound;   // the restaurant's effect played then (game::eat::RestaurantSounds)
};

const SauceLook& sauceLook(int n);

}  // namespace kit
