#pragma once
#include <cstdint>

#include "runtime/graphics.h"

// The kitchen tools of the make pages, drawn in code, each around its node's origin and
// within the box given (a drawing keeps the size that its node's drop or hit test expects).
// Every page draws a tool from here, so a tool looks the same wherever it shows. The
// drawings set their own fills and leave no line style behind.

namespace levels::art {

// A rolling mat of bamboo slats across w x h, bound by strings, centred.
void bambooMat(rt::Graphics& g, double w, double h);
// A wooden cutting board of w x h, centred: a light board with its end grain band.
void cuttingBoard(rt::Graphics& g, double w, double h);
// A sheet of cling film of w x h, centred: a faint sheen with light folds.
void clingFilm(rt::Graphics& g, double w, double h, double alpha = 0.55);
// A box of cling film with its roll showing, within w x h, centred.
void filmBox(rt::Graphics& g, double w, double h);

// The knife, handle up: the handle over y -150 ... -70, the steel blade below it down to its
// tip at y 70, within x -16 ... 16.
void knife(rt::Graphics& g);
// The rice paddle (shamoji), handle up: the handle over y -140 ... 70, the round blade over
// y 30 ... 150, within x -70 ... 70 (all moved by (dx, dy)).
void ricePaddle(rt::Graphics& g, double dx = 0, double dy = 0);
// A fried tofu skin (aburaage) of w x h centred on (cx, cy): golden, with its pores.
void tofuSkin(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0);
// A paper bag of w x h centred on the origin, with a window showing what it holds (drawn by
// the caller into the window, w * 0.6 x h * 0.36 centred on (0, h * 0.08)).
void paperBag(rt::Graphics& g, double w, double h);
// The spatula, handle up: the handle over y -160 ... -40 and the flat blade over x -50 ... 50,
// y -40 ... 40; `pressed` draws it pushed down (darker, flatter).
void spatula(rt::Graphics& g, bool pressed = false);
// The rice scoop, handle up: the handle over y -190 ... -50, its bowl over x -70 ... 70,
// y -60 ... 40, holding a heap of rice when `full`.
void riceScoop(rt::Graphics& g, bool full);

// A steel spoon, handle up: the handle over y -70 ... 20, the bowl over x -25 ... 25,
// y 10 ... 46.
void spoon(rt::Graphics& g);

// A squeeze bottle of sauce `rgb`, within x -65 ... 65, y -150 ... 110: the soft body in the
// sauce's colour with a pale band, the cap and the pointed nozzle on top.
void squeezeBottle(rt::Graphics& g, uint32_t rgb);
// The same bottle held nozzle down to give its sauce, within x -55 ... 55, y -150 ... 52: the
// body above, the nozzle's tip at y 22 and a drop of the sauce below it.
void squeezeBottlePouring(rt::Graphics& g, uint32_t rgb);
// A glass bottle of a liquid (vinegar, oil) within x -60 ... 60, y -115 ... 80: the liquid
// `liquid` behind the glass, a cap and a label band of `trim`.
void liquidBottle(rt::Graphics& g, uint32_t liquid, uint32_t trim);
// A salt box within x -70 ... 70, y -80 ... 80: a white carton with a band of `trim` and its
// pouring spout, salt crystals by it.
void saltBox(rt::Graphics& g, uint32_t trim);
// A sugar jar within x -80 ... 80, y -60 ... 50, heaped with white sugar, a band of `trim`
// round it.
void sugarJar(rt::Graphics& g, uint32_t trim);
// A jar of powder `rgb` (sakura powder) within x -60 ... 60, y -70 ... 80: glass, lid, the
// powder inside it.
void powderJar(rt::Graphics& g, uint32_t rgb, uint32_t lid);

// A mixing bowl seen from above, of radius r: its rim in `glaze`, the inside paler.
void bowlFromAbove(rt::Graphics& g, double r, uint32_t glaze);
// A small bowl seen from the side within w x h (its rim an ellipse across the top quarter),
// glazed `glaze`, centred.
void sideBowl(rt::Graphics& g, double w, double h, uint32_t glaze);
// A shallow dish of w x h seen from above, centred (what a cut food is served on).
void dish(rt::Graphics& g, double w, double h);
// A tray of w x h that a tool stands on, centred: a wooden tray with a raised rim.
void tray(rt::Graphics& g, double w, double h);

}  // namespace levels::art
