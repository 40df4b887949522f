/*
 * Draws four customers in vector shapes: a still body made of a torso and a head and, apart from
 * it, the face, the flush and the word bubble. Shapes are painted back to front, so the order of
 * calls decides what covers what. The body has its head round (0, kHeadY), while faces are drawn
 * round (0, 0), so a face belongs on a node at the head's centre. The helpers draw into the
 * Graphics they are handed, where line and fill styles carry over from one call to the next until
 * changed.
 */
#include "restaurant/customer_art.h"

#include <cmath>

#include "restaurant/art.h"

namespace game::eat {

namespace {

constexpr uint32_t kInk = 0x3B2418;  // outlines
constexpr uint32_t kEye = 0x2A1D18;
constexpr double kLine = 5;  // outline width of bodies and heads
constexpr double hy = kHeadY, hr = kHeadRadius;

// The colours that shared parts such as ears, nose and cheeks take from the customer; hair and
// clothes have theirs written into the drawing functions.
struct Look {
    uint32_t skin, skinShade, cheek;
};

const Look kLooks[5] = {
    {0xFFE3CC, 0xF2C9AA, 0xF48FA0},  // unused
    {0xFFE3CC, 0xF2C9AA, 0xF48FA0},  // 1: fair
    {0xF2C49B, 0xE0AB7E, 0xEE8C7A},  // 2: light tan
    {0xE8B48C, 0xD49A6E, 0xE07C6C},  // 3: tan
    {0xA86B48, 0x8E5637, 0xC9604F},  // 4: dark
};

// A number outside 1 to 4 gets customer 1's colours, matching the default case in
// makeCustomerBody.
const Look& look(int c) { return kLooks[(c >= 1 && c <= 4) ? c : 1]; }

// Draws the points as given and again flipped about x = 0, in the caller's line and fill. It flips
// its own copy: (-74, -40) is drawn again as (74, -40).
void mirrored(rt::Graphics& g, std::vector<rt::Point> pts) {
    g.drawPolygon(pts);
    for (auto& p : pts) p.x = -p.x;
    g.drawPolygon(pts);
}

// Must come before headCircle, which covers the top of the neck and the inner half of the ears: an
// ear centred at hr - 2 with radius 24 shows about 22 past the head.
void neckAndEars(rt::Graphics& g, int c, bool ears) {
    const Look& l = look(c);
    g.lineStyle(kLine, kInk);
    g.beginFill(l.skinShade);
    g.drawRect(-32, hy + 90, 64, 60);
    if (ears) {
        g.beginFill(l.skin);
        g.drawCircle(-hr + 2, hy + 6, 24);
        g.drawCircle(hr - 2, hy + 6, 24);
        g.endFill();
        g.noLine();
        g.beginFill(l.skinShade);
        g.drawCircle(-hr + 2, hy + 8, 11);
        g.drawCircle(hr - 2, hy + 8, 11);
    }
    // Closes the fill still open: the neck's without ears, the inner ears' with them.
    g.endFill();
    g.noLine();
}

void headCircle(rt::Graphics& g, int c) {
    g.lineStyle(kLine, kInk);
    g.beginFill(look(c).skin);
    g.drawCircle(0, hy, hr);
    g.endFill();
    g.noLine();
}

// ---------------------------------------------------------------- customer 1: black bob and a bow, pink kimono

void torso1(rt::Graphics& g) {
    g.lineStyle(kLine, kInk);
    g.beginFill(0xF28AB0);
    g.drawRoundRect(-140, -385, 280, 415, 96);
    g.endFill();
    // The crossed collar: a white band along each side of the V, the left over the right.
    g.beginFill(look(1).skin);
    g.drawPolygon({{-52, -386}, {52, -386}, {0, -300}});
    g.beginFill(0xFFFFFF);
    g.drawPolygon({{52, -386}, {76, -380}, {4, -268}, {-8, -290}});
    // Comes after the other band because the two cross in the middle: that one reaches x = -8 and
    // this one x = 8.
    g.drawPolygon({{-52, -386}, {-76, -380}, {-4, -268}, {8, -290}});
    // Obi and its cord.
    g.beginFill(0xC62828);
    g.drawRect(-140, -150, 280, 78);
    g.endFill();
    g.lineStyle(6, 0xF2C037);
    g.moveTo(-138, -110);
    g.lineTo(138, -110);
    g.noLine();
    g.beginFill(0xD9719A);  // sleeve folds
    g.drawRect(-128, -60, 30, 80);
    g.drawRect(98, -60, 30, 80);
    g.endFill();
}

void head1(rt::Graphics& g) {
    constexpr uint32_t hair = 0x2B2230;
    g.lineStyle(kLine, kInk);
    g.beginFill(hair);
    g.drawRoundRect(-150, hy - 138, 300, 236, 110);  // the bob behind the head
    g.endFill();
    g.noLine();
    neckAndEars(g, 1, false);
    headCircle(g, 1);
    g.lineStyle(kLine, kInk);
    g.beginFill(hair);
    // Fringe: the crown, then a scalloped edge over the forehead.
    g.drawPolygon(joined({arcPoints(0, hy, hr + 6, hr + 8, 180, 360, 24),
                          {{hr - 2, hy - 16},
                           {96, hy - 40},
                           {70, hy - 50},
                           {42, hy - 40},
                           {14, hy - 50},
                           {-14, hy - 50},
                           {-42, hy - 40},
                           {-70, hy - 50},
                           {-96, hy - 40},
                           {-hr + 2, hy - 16}}}));
    // Side locks over the cheeks' edges.
    mirrored(g, {{-hr - 6, hy - 30}, {-hr + 26, hy - 40}, {-hr + 30, hy + 80}, {-hr - 30, hy + 96}});
    // The bow.
    g.beginFill(0xE53950);
    g.drawPolygon({{-72, hy - 108}, {-124, hy - 148}, {-120, hy - 78}});
    g.drawPolygon({{-72, hy - 108}, {-30, hy - 150}, {-24, hy - 82}});
    g.beginFill(0xF25C72);
    g.drawCircle(-72, hy - 110, 16);
    g.endFill();
    g.noLine();
}

// ---------------------------------------------------------------- customer 2: side-parted hair, glasses, suit and tie

void torso2(rt::Graphics& g) {
    g.lineStyle(kLine, kInk);
    g.beginFill(0x2C3E66);
    g.drawRoundRect(-168, -385, 336, 415, 84);
    g.beginFill(0xFFFFFF);  // shirt
    g.drawPolygon({{-60, -386}, {60, -386}, {0, -236}});
    g.beginFill(0x22304F);  // lapels
    g.drawPolygon({{-60, -386}, {-10, -250}, {-46, -230}, {-92, -330}});
    g.drawPolygon({{60, -386}, {10, -250}, {46, -230}, {92, -330}});
    g.beginFill(0xC62828);  // tie
    g.drawPolygon({{-16, -384}, {16, -384}, {11, -356}, {-11, -356}});
    g.drawPolygon({{-11, -356}, {11, -356}, {22, -270}, {0, -244}, {-22, -270}});
    g.endFill();
    g.noLine();
    g.beginFill(0xE57373);
    // The stripes are not clipped, so their corners must stay inside the blade: at y = -330 it
    // reaches about 14 to each side, and this stripe ends there at x = 14.
    g.drawPolygon({{-8, -330}, {12, -344}, {14, -330}, {-6, -316}});
    g.drawPolygon({{-14, -294}, {16, -314}, {18, -300}, {-12, -280}});
    // Buttons and a pocket square.
    g.beginFill(0x1A2540);
    g.drawCircle(0, -180, 8);
    g.drawCircle(0, -120, 8);
    g.beginFill(0xFFFFFF);
    g.drawPolygon({{96, -300}, {136, -300}, {130, -284}, {102, -284}});
    g.endFill();
}

void head2(rt::Graphics& g) {
    constexpr uint32_t hair = 0x4E342E;
    neckAndEars(g, 2, true);
    headCircle(g, 2);
    g.lineStyle(kLine, kInk);
    // The arc below ends at 370 rather than 10 degrees so that it sweeps over the crown; from 170
    // down to 10 it would pass below the face.
    g.beginFill(hair);
    // Short hair parted on the left, swept over to the right.
    g.drawPolygon(joined({arcPoints(0, hy, hr + 4, hr + 6, 170, 370, 26),
                          {{hr - 6, hy - 26},
                           {70, hy - 66},
                           {10, hy - 78},
                           {-40, hy - 98},
                           {-52, hy - 70},
                           {-96, hy - 56},
                           {-hr + 2, hy - 20}}}));
    // Sideburns.
    g.drawRect(-hr + 2, hy - 30, 16, 44);
    // Rectangles start at their left edge, so this one begins at hr - 18 to end 2 inside the
    // head's edge, like the left one.
    g.drawRect(hr - 18, hy - 30, 16, 44);
    g.endFill();
    g.noLine();
    g.lineStyle(4, 0x7A5348);  // the part
    // Starts on the corner (-40, hy - 98) of the hair's edge; if that corner moves, this line must
    // follow.
    g.moveTo(-40, hy - 98);
    g.lineTo(-36, hy - 122);
    g.noLine();
}

// ---------------------------------------------------------------- customer 3: bald with white tufts, cardigan

void torso3(rt::Graphics& g) {
    g.lineStyle(kLine, kInk);
    g.beginFill(0x5E8C3A);
    g.drawRoundRect(-160, -385, 320, 415, 100);
    g.beginFill(0xF3E9D2);  // shirt and its collar
    g.drawPolygon({{-54, -386}, {54, -386}, {0, -290}});
    g.drawPolygon({{-54, -386}, {-6, -350}, {-40, -330}});
    g.drawPolygon({{54, -386}, {6, -350}, {40, -330}});
    g.endFill();
    g.lineStyle(4, 0x3F6626);  // the cardigan's opening
    g.moveTo(0, -290);
    g.lineTo(0, 30);
    g.noLine();
    g.lineStyle(3, kInk);
    g.beginFill(0x8D6E4A);
    for (double y : {-250.0, -180.0, -110.0}) g.drawCircle(14, y, 9);
    g.endFill();
    g.noLine();
    g.beginFill(0x4F7830);  // pockets
    g.drawRoundRect(-130, -150, 70, 60, 12);
    g.drawRoundRect(60, -150, 70, 60, 12);
    g.endFill();
}

void head3(rt::Graphics& g) {
    neckAndEars(g, 3, true);
    headCircle(g, 3);
    g.beginFill(0xFFFFFF, 0.45);  // the shine of the bald crown
    // drawEllipse takes the corner and size of the box, not the centre: this one is centred on
    // (-32, hy - 90).
    g.drawEllipse(-64, hy - 104, 64, 28);
    g.endFill();
    // White tufts over the ears.
    g.lineStyle(4, 0x9AA3A8);
    g.beginFill(0xEEF1F3);
    // The factor s mirrors the tufts. They come after the head and ears so that they overlap the
    // top of each ear, which reaches up to hy - 18.
    for (double s : {-1.0, 1.0}) {
        g.drawCircle(s * (hr - 6), hy - 40, 26);
        g.drawCircle(s * (hr + 4), hy - 12, 22);
        g.drawCircle(s * (hr - 14), hy - 66, 20);
    }
    g.endFill();
    g.noLine();
    g.lineStyle(3, look(3).skinShade);  // lines on the brow
    strokePath(g, arcPoints(0, hy - 30, 50, 18, 210, 330, 8));
    strokePath(g, arcPoints(0, hy - 44, 40, 16, 215, 325, 8));
    g.noLine();
}

// ---------------------------------------------------------------- customer 4: a kid in a cap and a striped shirt

void torso4(rt::Graphics& g) {
    g.lineStyle(kLine, kInk);
    g.beginFill(0xF9C23C);
    g.drawRoundRect(-136, -370, 272, 400, 86);
    g.endFill();
    g.noLine();
    g.beginFill(0x3F7CC0);  // stripes
    g.drawRect(-134, -260, 268, 30);
    g.drawRect(-134, -180, 268, 30);
    g.drawRect(-134, -100, 268, 30);
    g.endFill();
    g.lineStyle(kLine, kInk);  // collar
    g.beginFill(0xE0A52A);
    // The outer arc runs left to right and the inner one back, so the points enclose a curved band
    // instead of a filled half disc.
    g.drawPolygon(joined({arcPoints(0, -372, 56, 30, 180, 0, 12), arcPoints(0, -372, 40, 18, 0, 180, 10)}));
    g.endFill();
    g.noLine();
}

void head4(rt::Graphics& g) {
    constexpr uint32_t hair = 0x1F1A17, cap = 0xE8572A;
    neckAndEars(g, 4, true);
    headCircle(g, 4);
    // Curls peeking out under the cap.
    g.lineStyle(3, kInk);
    g.beginFill(hair);
    for (double s : {-1.0, 1.0}) {
        g.drawCircle(s * 104, hy - 64, 20);
        g.drawCircle(s * 116, hy - 38, 16);
    }
    g.endFill();
    g.lineStyle(kLine, kInk);
    g.beginFill(cap);
    g.drawPolygon(joined({arcPoints(0, hy - 62, hr + 4, 92, 180, 360, 24)}));  // crown
    g.beginFill(0xC4441C);
    // Spans hy - 86 to hy - 50 and so hides the crown's straight lower edge at hy - 62; it stands
    // out 6 past the crown on each side.
    g.drawEllipse(-hr - 10, hy - 86, 2 * hr + 20, 36);  // the visor, facing us
    g.beginFill(cap);
    g.drawCircle(0, hy - 156, 11);  // the button on top
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, hy - 114, 22);  // badge: a little fish
    g.endFill();
    g.noLine();
    g.beginFill(0x3F7CC0);
    g.drawEllipse(-14, hy - 120, 22, 12);
    g.drawPolygon({{8, hy - 114}, {18, hy - 122}, {18, hy - 106}});
    g.endFill();
}

// ---------------------------------------------------------------- faces

constexpr double kEyeX = 42, kEyeY = -6, kMouthY = 46;

// w and h are the whole size of an eye. The highlights shift to the right in both eyes instead of
// being mirrored, as if from one light. Their radius is at least 3: a width of 24 gives 4.8, while
// 14 would give 2.8 and takes 3.
void roundEyes(rt::Graphics& g, double w, double h) {
    g.beginFill(kEye);
    g.drawEllipse(-kEyeX - w / 2, kEyeY - h / 2, w, h);
    g.drawEllipse(kEyeX - w / 2, kEyeY - h / 2, w, h);
    g.beginFill(0xFFFFFF);
    g.drawCircle(-kEyeX + w * 0.18, kEyeY - h * 0.2, std::max(3.0, w * 0.2));
    g.drawCircle(kEyeX + w * 0.18, kEyeY - h * 0.2, std::max(3.0, w * 0.2));
    g.endFill();
}

void happyEyes(rt::Graphics& g) {  // closed in a laugh: two arches
    g.lineStyle(7, kEye);
    // Angles 200 to 340 pass through the top of the ellipse and make arches; shutEyes uses 20 to
    // 160, through the bottom, for lids that curve down. The centre is 8 lower to keep the arch at
    // eye height.
    for (double s : {-1.0, 1.0}) strokePath(g, arcPoints(s * kEyeX, kEyeY + 8, 18, 15, 200, 340, 10));
    g.noLine();
}

void squeezedEyes(rt::Graphics& g) {  // > <
    g.lineStyle(7, kEye);
    strokePath(g, {{-kEyeX - 16, kEyeY - 13}, {-kEyeX + 14, kEyeY}, {-kEyeX - 16, kEyeY + 13}});
    strokePath(g, {{kEyeX + 16, kEyeY - 13}, {kEyeX - 14, kEyeY}, {kEyeX + 16, kEyeY + 13}});
    g.noLine();
}

void shutEyes(rt::Graphics& g) {  // screwed shut, tears at the corners
    g.lineStyle(7, kEye);
    for (double s : {-1.0, 1.0}) strokePath(g, arcPoints(s * kEyeX, kEyeY - 10, 18, 12, 20, 160, 10));
    g.noLine();
}

void cheeks(rt::Graphics& g, int c, double alpha) {
    g.beginFill(look(c).cheek, alpha);
    g.drawEllipse(-96, 16, 44, 24);
    g.drawEllipse(52, 16, 44, 24);
    g.endFill();
}

void nose(rt::Graphics& g, int c) {
    if (c == 3) {
        g.lineStyle(4, kInk);
        g.beginFill(look(c).skinShade);
        g.drawCircle(0, 18, 17);
        g.endFill();
        g.noLine();
        return;
    }
    // 0x8E5637 is customer 4's skinShade in kLooks, singled out here for a darker nose line. If
    // that entry changes, this value must change with it.
    g.lineStyle(4, look(c).skinShade == 0x8E5637 ? 0x6E3F26 : look(c).skinShade);
    strokePath(g, arcPoints(0, 16, 9, 7, 20, 160, 6));
    g.noLine();
}

void smile(rt::Graphics& g, double w, double depth, double y = kMouthY) {
    g.lineStyle(6, kEye);
    // The lower part of an ellipse: with y = 46 and depth 14 the centre is at 39, the ends lie
    // near 44 and the lowest point at 53.
    strokePath(g, arcPoints(0, y - depth / 2, w, depth, 20, 160, 12));
    g.noLine();
}

void openLaugh(rt::Graphics& g, double w, double y = kMouthY - 8) {
    g.lineStyle(5, kEye);
    g.beginFill(0x8A2323);
    // The first point gives the straight upper lip; the arc then returns from right to left below
    // it. For w = 42 the mouth is about 44 deep.
    g.drawPolygon(joined({{{-w, y}}, arcPoints(0, y, w, w * 1.05, 0, 180, 14)}));
    g.endFill();
    g.noLine();
    g.beginFill(0xF08080);
    g.drawEllipse(-w * 0.5, y + w * 0.55, w, w * 0.42);
    g.beginFill(0xFFFFFF);
    g.drawRect(-w * 0.7, y + 3, w * 1.4, 9);
    g.endFill();
}

void hotMouth(rt::Graphics& g) {
    g.lineStyle(5, kEye);
    g.beginFill(0x5A1010);
    g.drawEllipse(-34, kMouthY - 16, 68, 52);
    g.endFill();
    g.noLine();
    g.beginFill(0xF08080);
    g.drawEllipse(-18, kMouthY + 16, 36, 16);
    g.endFill();
}

void wavyMouth(rt::Graphics& g) {
    g.lineStyle(6, kEye);
    std::vector<rt::Point> pts;
    for (int i = 0; i <= 8; ++i) pts.push_back({-40.0 + i * 10, kMouthY + ((i % 2) ? -8.0 : 6.0)});
    strokePath(g, pts);
    g.noLine();
}

void glasses(rt::Graphics& g) {
    g.lineStyle(6, 0x263238);
    g.beginFill(0xFFFFFF, 0.18);
    // The lenses are centred at x = -46 and 46 with radius 32, so the bridge runs from -14 to 14
    // and the arms leave at -78 and 78, all at the rims.
    g.drawCircle(-kEyeX - 4, kEyeY, 32);
    g.drawCircle(kEyeX + 4, kEyeY, 32);
    g.endFill();
    g.moveTo(-kEyeX + 28, kEyeY - 6);
    g.lineTo(kEyeX - 28, kEyeY - 6);
    g.moveTo(-kEyeX - 36, kEyeY - 8);
    g.lineTo(-hr + 4, kEyeY - 14);
    g.moveTo(kEyeX + 36, kEyeY - 8);
    g.lineTo(hr - 4, kEyeY - 14);
    g.noLine();
}

void bushyBrows(rt::Graphics& g, double lift) {
    g.lineStyle(3, 0x9AA3A8);
    g.beginFill(0xF5F6F7);
    mirrored(g, {{-74, -40 - lift},
                 {-56, -56 - lift},
                 {-30, -58 - lift},
                 {-16, -46 - lift},
                 {-34, -36 - lift},
                 {-60, -32 - lift}});
    g.endFill();
    g.noLine();
}

void moustache(rt::Graphics& g) {
    g.lineStyle(3, 0x9AA3A8);
    g.beginFill(0xF5F6F7);
    mirrored(g, {{0, 30}, {-22, 28}, {-50, 34}, {-70, 52}, {-50, 50}, {-24, 44}, {0, 40}});
    g.endFill();
    g.noLine();
}

// tilt moves the outer and inner ends opposite ways: 0 puts them at y = -46 and -50, 8 at -38 and
// -58, and -4 at -50 and -46.
void straightBrows(rt::Graphics& g, int c, double tilt) {
    g.lineStyle(8, c == 2 ? 0x3E2723 : 0x1F1A17);
    g.moveTo(-66, -46 + tilt);
    g.lineTo(-22, -50 - tilt);
    g.moveTo(66, -46 + tilt);
    g.lineTo(22, -50 - tilt);
    g.noLine();
}

void freckles(rt::Graphics& g) {
    g.beginFill(0x7A4A30);
    for (double s : {-1.0, 1.0}) {
        g.drawCircle(s * 66, 24, 4);
        g.drawCircle(s * 80, 32, 4);
        g.drawCircle(s * 70, 38, 3.5);
    }
    g.endFill();
}

}  // namespace

// The body is built without a face, so a change of mood can leave it untouched. Numbers other than
// 2 to 4 build customer 1. The head, which holds the neck, is added second to lie over the torso.
rt::NodePtr makeCustomerBody(int c) {
    auto body = rt::make<rt::Container>();
    auto torso = rt::make<rt::Node>();
    torso->name = "torso";
    auto head = rt::make<rt::Node>();
    head->name = "head";
    switch (c) {
        case 2:
            torso2(torso->graphics);
            head2(head->graphics);
            break;
        case 3:
            torso3(torso->graphics);
            head3(head->graphics);
            break;
        case 4:
            torso4(torso->graphics);
            head4(head->graphics);
            break;
        default:
            torso1(torso->graphics);
            head1(head->graphics);
            break;
    }
    torso->mouseEnabled = head->mouseEnabled = false;
    body->addChild(torso);
    body->addChild(head);
    body->mouseEnabled = false;
    body->mouseChildren = false;
    return body;
}

// Drops any line style left by earlier drawing, then lays a half-transparent patch centred on (0,
// 34), in the same coordinates as drawFace.
void drawFlush(rt::Graphics& g, uint32_t rgb) {
    g.noLine();
    g.beginFill(rgb, 0.55);
    g.drawEllipse(-88, -30, 176, 128);
    g.endFill();
}

void drawFace(rt::Graphics& g, int c, Mood mood) {
    // Cheeks first: the features go over them.
    cheeks(g, c, mood == Mood::Laugh ? 0.85 : 0.55);
    if (c == 4) freckles(g);
    switch (mood) {
        case Mood::Idle:
            // Only the idle eyes differ by customer; in the other moods the shape of the eyes is
            // the same for all.
            if (c == 1) {
                roundEyes(g, 24, 30);
            } else if (c == 2) {
                roundEyes(g, 14, 16);
            } else if (c == 3) {
                roundEyes(g, 12, 12);
            } else {
                roundEyes(g, 24, 28);
            }
            break;
        case Mood::Laugh: happyEyes(g); break;
        case Mood::Chili: squeezedEyes(g); break;
        case Mood::Wasabi: shutEyes(g); break;
    }
    // Brows: raised in a laugh, pulled down in the heat.
    const double tilt = mood == Mood::Chili || mood == Mood::Wasabi ? 8 : (mood == Mood::Laugh ? -4 : 0);
    // (Customer 1's fringe hides her brows.)
    if (c == 3) bushyBrows(g, mood == Mood::Laugh ? 6 : 0);
    else if (c == 2 || c == 4) straightBrows(g, c, tilt);
    nose(g, c);
    switch (mood) {
        case Mood::Idle:
            // Customer 3's smile is moved 16 down to y = 62, where it spans about 60 to 69; at 46
            // the moustache, drawn later over y = 28 to 52, would hide most of it. Customer 4
            // shows an open mouth even when idle, with a half width of 26 against 46 in a laugh.
            if (c == 4) openLaugh(g, 26, kMouthY - 4);
            else smile(g, c == 2 ? 22 : 26, 14, c == 3 ? kMouthY + 16 : kMouthY);
            break;
        case Mood::Laugh: openLaugh(g, c == 4 ? 46 : 42, c == 3 ? kMouthY + 2 : kMouthY - 8); break;
        case Mood::Chili: hotMouth(g); break;
        case Mood::Wasabi: wavyMouth(g); break;
    }
    // These two come last: the moustache hangs over the mouth, and the lenses lie over the
    // finished eyes.
    if (c == 3) moustache(g);
    if (c == 2) glasses(g);
}

rt::NodePtr makeWordBubble(const std::string& word, uint32_t rgb) {
    auto b = rt::make<rt::Container>();
    b->name = "word";
    auto& g = b->graphics;
    constexpr double w = 280, h = 128;
    g.lineStyle(5, kInk);
    g.beginFill(0xFFFFFF);
    // The tail toward the head, then the cloud over its root.
    g.drawPolygon({{w / 2 - 30, -14}, {w / 2 + 30, 8}, {w / 2 - 22, 26}});
    // The cloud ends at x = 140 and the tail's tip is at 170, so the bubble belongs to the left of
    // the head it points to.
    g.drawEllipse(-w / 2, -h / 2, w, h);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF);
    g.drawPolygon({{w / 2 - 34, -10}, {w / 2 - 10, 4}, {w / 2 - 28, 20}});
    g.endFill();
    auto t = makeLabel(word, 0, 0, w - 20, 46, rgb);
    // makeLabel returns a plain node pointer, so bold is reached through a cast. The text stays
    // centred, as the label aligns it within a fixed width of 260.
    if (auto* text = dynamic_cast<rt::TextNode*>(t.get())) text->bold = true;
    b->addChild(t);
    b->mouseEnabled = false;
    b->mouseChildren = false;
    return b;
}

}  // namespace game::eat
