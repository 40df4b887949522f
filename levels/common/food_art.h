#pragma once
#include <cstdint>

#include "runtime/graphics.h"

// The foods of the make pages, drawn in code around the origin of the graphics given (or
// the centre named): cooked rice in its forms, the eight cut ingredients, and the small
// bits strewn over mixed rice. Drawings set their own fills and leave no line style behind.

namespace levels::art {

// Cooked rice keeps its colour whatever seasons it.
inline constexpr uint32_t kRiceColour = 0xFBF8EE;
inline constexpr uint32_t kRiceShade = 0xE6DFCB;

// Rice spread over w x h (rounded by `corner`), centred on (cx, cy): a soft white bed with
// grains over it. `seed` varies where the grains lie.
void riceBed(rt::Graphics& g, double w, double h, double corner, double cx = 0, double cy = 0, uint32_t seed = 1);
// A round bed of rice of radius r centred on (cx, cy), grains all over it (a bowl's rice
// seen from above; it looks the same turned any way).
void riceDisc(rt::Graphics& g, double r, double cx = 0, double cy = 0, uint32_t seed = 1);
// A heap of rice of w x h, centred on (cx, cy): an oval with grains, shaded underneath.
void riceHeap(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0, uint32_t seed = 1);
// Grains alone, `count` of them, scattered over the ellipse w x h centred on (cx, cy).
void riceGrains(rt::Graphics& g, double w, double h, int count, double cx = 0, double cy = 0, uint32_t seed = 1);
// Seasoning over rice: `count` flecks of `rgb` over the ellipse w x h on (cx, cy).
void flecks(rt::Graphics& g, uint32_t rgb, double w, double h, int count, double size, double cx = 0, double cy = 0,
            uint32_t seed = 1);

// The cut ingredients, numbered as the ingredient looks (1 cucumber, 2 egg roll, 3 crab
// stick, 4 tuna, 5 salmon, 6 avocado, 7 carrot, 8 eel; others wrap): each as a whole piece
// lying along x over w x h, centred on (cx, cy), drawn as the food looks.
inline constexpr int kIngredientKinds = 8;
void ingredient(rt::Graphics& g, int kind, double w, double h, double cx = 0, double cy = 0);
// A few cut sticks of the ingredient, as served on a dish within w x h.
void ingredientSticks(rt::Graphics& g, int kind, double w, double h, double cx = 0, double cy = 0);

// A sheet of wrapper n (the look table's wrappers: nori, soy sheet, egg sheet, cucumber, rice
// paper) of w x h, centred on (cx, cy), in its colour with its own texture.
void wrapperSheet(rt::Graphics& g, int wrapper, double w, double h, double corner = 12, double cx = 0, double cy = 0);

// Seeds and flakes strewn over the ellipse w x h on (cx, cy): toasted sesame seeds (dark
// rims on pale seeds), nori flakes (dark green specks with a light edge), mushroom slices.
void sesameSeeds(rt::Graphics& g, double w, double h, int count, double cx = 0, double cy = 0, uint32_t seed = 1);
void noriFlakes(rt::Graphics& g, double w, double h, int count, double cx = 0, double cy = 0, uint32_t seed = 1);
void mushroomBits(rt::Graphics& g, double w, double h, int count, double cx = 0, double cy = 0, uint32_t seed = 1);

}  // namespace levels::art
