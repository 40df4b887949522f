#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/language.h"
#include "levels/common/art.h"
#include "runtime/clip.h"

// The art of level 01, drawn in code: the level's one palette, the tools and containers of its
// make pages, the foods, and the progress art. Every drawing is centred on the origin of the
// graphics it is given (unless it says otherwise) and leaves no line style behind. Where a
// page's hit or drop test reads a node's bounds, the node keeps its size with an invisible
// box (`keepBox`), so that the art may be drawn freely inside it.
//
// Foods take their names and colours from the shared ingredient looks
// (`levels::ingredientLook`), so a salmon on a belt is the salmon of the cutting boards.

namespace levels::l01::art01 {

// ---------------------------------------------------------------- palette
inline constexpr uint32_t kPage = 0xF6EBD9;  // page background (that of levels 02 ... 11)
inline constexpr uint32_t kInk = 0x3A2A1A;   // outlines and labels
inline constexpr uint32_t kWood = 0xD6A86C, kWoodDark = 0x8A6A3A, kWoodLight = 0xE8C48E;
inline constexpr uint32_t kRice = 0xFCFAF2, kRiceShade = 0xE6DCC4;
inline constexpr uint32_t kNori = 0x22352A, kNoriLight = 0x3C5A46;
inline constexpr uint32_t kWater = 0x9AD7F2, kWaterDeep = 0x5FB3DD;
inline constexpr uint32_t kMetal = 0xB8C4CC, kMetalDark = 0x6E7F8A;
inline constexpr uint32_t kPot = 0x4F6D7A, kPotDark = 0x2F4550;
inline constexpr uint32_t kTick = 0x4CAF50;  // a done mark
inline constexpr uint32_t kCue = 0xCC3A2A;   // the accent of the cues (kit::GestureCue's)

// ---------------------------------------------------------------- clip helpers
// A clip of `frames` frames whose frame k shows the look made by `look(k)`.
std::shared_ptr<rt::ClipDef> looks(int frames, const std::function<rt::NodePtr(int)>& look);
// A progress bar of `frames` frames: a rounded track whose fill grows from the left, frame k
// = k / frames. The bar is w x h around its origin.
std::shared_ptr<rt::ClipDef> bar(int frames, double w, double h, uint32_t rgb);
// A node drawn by `draw` that takes no pointer input.
rt::NodePtr deco(const std::function<void(rt::Graphics&)>& draw);
// A name label centred on (0, y) that takes no pointer input.
rt::NodePtr label(const std::string& text, double y, double size = 28, uint32_t rgb = kInk);
// A name tag: the label on a pale pill, so that it reads over whatever it is carried across.
rt::NodePtr tag(const std::string& text, double y, double size = levels::art::kTagSize);

// An invisible w x h box centred on the origin: it gives a node the bounds (and the pointer
// area) that its page's tests read, whatever its art.
void keepBox(rt::Graphics& g, double w, double h);

// ---------------------------------------------------------------- shapes
// Points on an ellipse arc around (cx, cy), angles in degrees (0 right, 90 down).
std::vector<rt::Point> arc(double cx, double cy, double rx, double ry, double from, double to, int steps = 16);
// A ring of grains of rice over the ellipse w x h around (cx, cy), `n` of them.
void riceGrains(rt::Graphics& g, double cx, double cy, double w, double h, int n, uint32_t rgb = kRiceShade);
// A tick mark of size s around (cx, cy) on a round badge.
void tickBadge(rt::Graphics& g, double cx, double cy, double s);
// A soap bubble of radius r.
void bubble(rt::Graphics& g, double r);

// ---------------------------------------------------------------- the worktop
// A wooden tray, drawn from 40 above its origin down (at y 1000 it lies below the canvas).
void tray(rt::Graphics& g);
// A round bowl seen from above and in front: its rim an ellipse w x rimH around the origin,
// its body `depth` below the rim, in the colours given.
void bowl(rt::Graphics& g, double w, double rimH, double depth, uint32_t body = 0x3F6E9E, uint32_t inside = 0xE4DED0);
// The cooking pot of the pour and tap pages, from the side: its opening an ellipse of
// 520 x 100 around (0, -250), the body down to y 150.
void pot(rt::Graphics& g);
// The same pot from above, as it is stirred: its opening holds an ellipse of 480 x 260
// around the origin.
void potFromAbove(rt::Graphics& g);
// The pot's lid, 580 x 110 around the origin.
void potLid(rt::Graphics& g);
// A bamboo rolling mat of w x h around the origin.
void bambooMat(rt::Graphics& g, double w, double h);
// A conveyor belt across the canvas, its top at y 0.
void belt(rt::Graphics& g);

// ---------------------------------------------------------------- containers and tools
enum class Container { RiceSack, WaterJug, VinegarBottle, SaltShaker, Sugar, Sesame, Kelp, Mirin };
// A container of about 150 x 150 around the origin (its label is the caller's).
void container(rt::Graphics& g, Container c);
// The name of a container in both languages.
const kit::Words& containerName(Container c);
// A film roll for the mat, about 220 x 110.
void filmRoll(rt::Graphics& g, bool pulled);
// A rice strainer basket full of rice, `clean` 0 (cloudy) ... 1 (washed).
void strainer(rt::Graphics& g, double clean);
// The tool pictures of the tool cursor, their working point on the origin: a hand
// (rinsing, smoothing), the knife (handle up, its edge down to the origin), the paddle
// (leaning left or right), scissors.
void hand(rt::Graphics& g);
void knife(rt::Graphics& g);
void paddle(rt::Graphics& g, bool leftward);
void scissors(rt::Graphics& g);

// ---------------------------------------------------------------- food
// A piece of the shared ingredient look `look` (levels::ingredientLook), w x h.
void foodPiece(rt::Graphics& g, int look, double w, double h, double cx = 0, double cy = 0);
// A small belt plate (kaiten plate) of the rim colour `rim`, w across.
void beltPlate(rt::Graphics& g, double w, uint32_t rim);
// A sheet of nori w x h.
void nori(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0);
// A maki roll lying along x, w x h, with `cuts` of its cut lines (pieces + 1 = 8) drawn.
void makiRoll(rt::Graphics& g, double w, double h, int cuts);
// The end of a maki roll of height h left after its slices are cut off, `length` long from
// x = left: the nori of its rounded outer end and, on its right, the cut face (as makiRoll's
// end shows it).
void makiHeel(rt::Graphics& g, double left, double length, double h);
// The cut face of a maki piece of radius r: nori ring, rice, the fillings.
void makiFace(rt::Graphics& g, double r, double cx = 0, double cy = 0);
// The same face seen at a slant: an ellipse of radii rx, ry.
void makiEnd(rt::Graphics& g, double rx, double ry, double cx = 0, double cy = 0);
// A salmon fillet strip w x h.
void salmonStrip(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0);

// ---------------------------------------------------------------- buttons
// A round-cornered button w x h of the level's buttons, with `text` (the caller's).
std::shared_ptr<rt::Container> button(double w, double h, const std::string& text, uint32_t rgb = 0xFFB74D);

}  // namespace levels::l01::art01
