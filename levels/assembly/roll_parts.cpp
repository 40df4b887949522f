/*
 * Draws the tools, cursors and drop targets of assembly pages with vector calls. The tools switch
 * off input for their children, so a press lands on the tool as a whole, while the cursors are
 * still clips handed to makeCursor. No state is kept here: each call builds a fresh node, and the
 * calling page places it, picks its frame and moves it.
 */
#include "levels/assembly/roll_parts.h"

#include <array>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"
#include "runtime/runtime.h"

namespace levels::assembly_art {

rt::NodePtr containerTool(const std::string& text, uint32_t contents) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::panel(c->graphics, 260, 200, 0xE8D8C0, 0x7A5A3A);
    auto mc = parts::deco([contents](rt::Graphics& g) {
        g.noLine();
        g.beginFill(contents);
        g.drawEllipse(-100, -70, 200, 120);
        g.endFill();
    });
    // Pages look the contents up by this name to switch them on again, so it must stay "mc".
    mc->name = "mc";
    c->addChild(mc);
    c->addChild(parts::caption(text, 140));
    return c;
}

rt::NodePtr wholeTool(const std::string& text, uint32_t rgb, double w, double h) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::panel(c->graphics, w, h, rgb, 0x5A3A1A);
    // The caption follows the height: a panel 200 high puts it at 140, the offset containerTool
    // uses.
    c->addChild(parts::caption(text, h / 2 + 40));
    return c;
}

rt::NodePtr fillingCursor(const uint32_t (&fillings)[3]) {
    // The parameter is a reference to the caller's array, and the drawing function can run after
    // that array is gone, so the colours are copied and captured by value.
    const std::array<uint32_t, 3> colours = {fillings[0], fillings[1], fillings[2]};
    auto def = parts::framesDef(3, [colours](rt::Graphics& g, int f) {
        g.lineStyle(4, 0x333333);
        // Frames count from 1 and the array from 0: frame 3 takes index 2, and the modulo keeps
        // the index within the three entries.
        g.beginFill(colours[static_cast<size_t>((f - 1) % 3)]);
        g.drawRoundRect(-150, -30, 300, 60, 30);
        g.endFill();
        g.noLine();
    });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

rt::NodePtr spatula(bool pressedFrame) {
    auto def = parts::framesDef(pressedFrame ? 2 : 1, [](rt::Graphics& g, int f) {
        g.lineStyle(4, 0x555555);
        g.beginFill(f == 1 ? 0xD0D6DA : 0xB0B6BA);
        g.drawRoundRect(-50, -40, 100, 80, 14);
        g.endFill();
        g.beginFill(0x6B4A2A);
        g.drawRoundRect(-12, -160, 24, 120, 8);
        g.endFill();
        g.noLine();
    });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

void drawFillingTarget(rt::Graphics& g) {
    g.lineStyle(3, 0xE2574C, 0.6);
    g.beginFill(0xFFFFFF, 0.15);
    g.drawRoundRect(-250, -60, 500, 120, 30);
    g.endFill();
    g.noLine();
}

rt::NodePtr fillingTarget() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    drawFillingTarget(c->graphics);
    return c;
}

rt::NodePtr laidFilling(uint32_t rgb) {
    return parts::deco([rgb](rt::Graphics& g) {
        g.noLine();
        g.beginFill(rgb);
        g.drawRoundRect(-230, -14, 460, 28, 14);
        g.endFill();
    });
}

}  // namespace levels::assembly_art
