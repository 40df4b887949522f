// Drawing: shapes, offscreen images, pixel reads and copies, masks, text, bitmap nodes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/graphics.h"
#include "runtime/node.h"
#include "runtime/renderer.h"

// Fontconfig keeps its matched font patterns in caches that the leak checker cannot see
// into; those are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using rt::BitmapData;
using rt::Matrix;
using rt::Point;
using rt::Rect;

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

// Draws a node subtree into a fresh transparent image under a transform.
std::unique_ptr<BitmapData> drawn(const rt::Node& n, int w, int h, Matrix m = {}) {
    auto img = std::make_unique<BitmapData>(w, h, true, 0x00FFFFFF);
    img->draw(n, m);
    return img;
}

std::shared_ptr<rt::Node> rectNode(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto n = rt::make<rt::Node>();
    n->graphics.beginFill(rgb, alpha);
    n->graphics.drawRect(x, y, w, h);
    n->graphics.endFill();
    return n;
}

TEST(BitmapData, FillValuesAndPixelRoundTrip) {
    // Straight ARGB in, straight ARGB out; premultiplication inside may lose a little
    // precision at partial alpha, never the alpha itself.
    struct Case {
        bool transparent;
        uint32_t in, out;
        int tolerance;
    };
    const Case cases[] = {
        {true, 0xFF336699, 0xFF336699, 0},  {true, 0x80FF0000, 0x80FF0000, 0},
        {true, 0x80336699, 0x80336699, 2},  {true, 0x00FFFFFF, 0x00000000, 0},  // fully transparent keeps no colour
        {false, 0x00336699, 0xFF336699, 0},                                     // an opaque image is always opaque
        {false, 0x80FFFFFF, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.in << (c.transparent ? " transparent" : " opaque"));
        BitmapData filled(3, 2, c.transparent, c.in);
        BitmapData set(3, 2, c.transparent, 0);
        set.setPixel32(1, 1, c.in);
        for (uint32_t got : {filled.getPixel32(2, 1), set.getPixel32(1, 1)}) {
            EXPECT_EQ(alphaOf(got), alphaOf(c.out));
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.out >> shift) & 0xFF), c.tolerance);
        }
    }
    BitmapData img(4, 4, true, 0xFF00FF00);
    EXPECT_EQ(img.getPixel32(-1, 0), 0u);
    EXPECT_EQ(img.getPixel32(4, 0), 0u);
    img.setPixel32(7, 7, 0xFFFFFFFF);  // outside: ignored
    EXPECT_EQ(img.nonUniformFraction(), 0.0);
    img.setPixel32(0, 0, 0xFF000000);
    EXPECT_DOUBLE_EQ(img.nonUniformFraction(), 15.0 / 16.0);
}

TEST(BitmapData, FillRectReplacesAndClips) {
    BitmapData img(10, 10, true, 0xFFFFFFFF);
    img.fillRect({-5, 8, 8, 10}, 0x40000000);      // clipped to x 0..3, y 8..9
    EXPECT_EQ(img.getPixel32(2, 9), 0x40000000u);  // replaced, not blended
    EXPECT_EQ(img.getPixel32(3, 9), 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(2, 7), 0xFFFFFFFFu);
}

TEST(BitmapData, DrawsSubtreeUnderTranslationWithoutRootTransform) {
    auto root = rt::make<rt::Container>();
    root->x = 300, root->y = 300, root->rotation = 45, root->alpha = 0.2;
    root->visible = false;  // the root is drawn even when hidden
    auto red = rectNode(0, 0, 20, 20, 0xFF0000);
    red->x = 10, red->y = 10;
    auto hidden = rectNode(0, 0, 50, 50, 0x0000FF);
    hidden->visible = false;
    root->addChild(red);
    root->addChild(hidden);

    auto img = drawn(*root, 40, 40, Matrix::translation(-5, -5));
    EXPECT_EQ(img->getPixel32(6, 6), 0xFFFF0000u);    // content (11, 11)
    EXPECT_EQ(img->getPixel32(24, 24), 0xFFFF0000u);  // content (29, 29)
    EXPECT_EQ(img->getPixel32(4, 4), 0u);             // content (9, 9): outside the rect
    EXPECT_EQ(img->getPixel32(26, 26), 0u);
    EXPECT_EQ(img->getPixel32(1, 1), 0u);  // the hidden child draws nothing

    // A child's own transform is applied: scaled by 2 it covers twice the span.
    red->scaleX = 2;
    img = drawn(*root, 60, 40);
    EXPECT_EQ(img->getPixel32(48, 15), 0xFFFF0000u);
    EXPECT_EQ(img->getPixel32(52, 15), 0u);
}

TEST(BitmapData, BrokenTransformOfOneChildLeavesTheOthersDrawn) {
    auto root = rt::make<rt::Container>();
    auto flat = rectNode(0, 0, 10, 10, 0x00FF00);
    flat->scaleY = 0;
    auto nan = rectNode(0, 0, 10, 10, 0x00FF00);
    nan->x = std::nan("");
    root->addChild(flat);
    root->addChild(nan);
    root->addChild(rectNode(0, 0, 10, 10, 0xFF0000));
    auto img = drawn(*root, 10, 10);
    EXPECT_EQ(img->getPixel32(5, 5), 0xFFFF0000u);
}

TEST(BitmapData, CopyPixelsToPointClipsToBothImagesAndKeepsAlpha) {
    BitmapData src(10, 10, true, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) src.setPixel32(x, y, 0xFF000000u | uint32_t(x << 16) | uint32_t(y << 8));
    src.setPixel32(3, 3, 0x80FF0000);

    BitmapData dst(10, 10, true, 0xFFFFFFFF);
    // Source rectangle starts outside the source at (-2, -2): the part inside lands at (8, 8) + 2.
    dst.copyPixels(src, {-2, -2, 6, 6}, {6, 6});
    EXPECT_EQ(dst.getPixel32(8, 8), 0xFF000000u);  // source (0, 0)
    EXPECT_EQ(dst.getPixel32(9, 9), 0xFF010100u);  // source (1, 1); (2, 2) on is clipped
    EXPECT_EQ(dst.getPixel32(7, 7), 0xFFFFFFFFu);  // from outside the source: untouched
    EXPECT_EQ(dst.getPixel32(7, 9), 0xFFFFFFFFu);

    // Alpha is copied as it is, not blended over the destination.
    dst.copyPixels(src, {3, 3, 2, 1}, {0, 0});
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF040300u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFFFFFFFFu);

    // Negative destination and a rectangle past the source's far side.
    BitmapData small(3, 3, true, 0);
    small.copyPixels(src, {8, 8, 5, 5}, {-1, -1});
    EXPECT_EQ(small.getPixel32(0, 0), 0xFF090900u);  // source (9, 9)
    EXPECT_EQ(small.getPixel32(1, 1), 0u);

    // An image copied onto itself, overlapping.
    src.copyPixels(src, {0, 0, 5, 5}, {1, 1});
    EXPECT_EQ(src.getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(src.getPixel32(5, 5), 0xFF040400u);
}

TEST(BitmapData, WritesPng) {
    BitmapData img(8, 4, true, 0x80123456);
    auto path = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(img.writePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    EXPECT_FALSE(img.writePng("/nonexistent-dir/x.png"));
}

TEST(Graphics, BoundsIncludeStrokeHalfWidths) {
    struct Case {
        const char* what;
        std::function<void(rt::Graphics&)> draw;
        Rect bounds;
    };
    const Case cases[] = {
        {"filled rect",
         [](rt::Graphics& g) {
             g.beginFill(0);
             g.drawRect(1, 2, 3, 4);
         },
         {1, 2, 3, 4}},
        {"stroked rect",
         [](rt::Graphics& g) {
             g.lineStyle(4);
             g.drawRect(0, 0, 10, 10);
         },
         {-2, -2, 14, 14}},
        {"negative size",
         [](rt::Graphics& g) {
             g.beginFill(0);
             g.drawRect(10, 10, -4, -6);
         },
         {6, 4, 4, 6}},
        {"circle",
         [](rt::Graphics& g) {
             g.lineStyle(2);
             g.drawCircle(5, 5, 5);
         },
         {-1, -1, 12, 12}},
        {"round rect",
         [](rt::Graphics& g) {
             g.beginFill(0);
             g.drawRoundRect(0, 0, 8, 6, 3);
         },
         {0, 0, 8, 6}},
        {"polygon",
         [](rt::Graphics& g) {
             g.beginFill(0);
             g.drawPolygon({{0, 0}, {10, 2}, {4, 8}});
         },
         {0, 0, 10, 8}},
        {"line",
         [](rt::Graphics& g) {
             g.lineStyle(20);
             g.moveTo(10, 50);
             g.lineTo(90, 50);
         },
         {0, 40, 100, 20}},
        {"fill and line",
         [](rt::Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 5, 5);
             g.endFill();
             g.lineStyle(2);
             g.moveTo(20, 20);
             g.lineTo(30, 20);
         },
         {0, 0, 31, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Graphics g;
        c.draw(g);
        auto b = g.bounds();
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(*b, c.bounds);
    }
    rt::Graphics g;
    g.moveTo(0, 0);
    g.lineTo(10, 10);  // no line style and no fill: nothing drawn
    EXPECT_FALSE(g.bounds().has_value());
    g.beginFill(0);
    g.drawRect(0, 0, 1, 1);
    g.clear();
    EXPECT_TRUE(g.empty());
    g.drawRect(0, 0, 1, 1);  // clear also dropped the fill style
    EXPECT_TRUE(g.empty());
}

TEST(Graphics, HitsFillsStrokesAndTransparentFills) {
    rt::Graphics clearFill;
    clearFill.beginFill(0xFFFFFF, 0.0);
    clearFill.drawRect(0, 0, 10, 10);

    rt::Graphics ring;  // stroke only
    ring.lineStyle(4, 0xFF0000);
    ring.drawCircle(50, 50, 20);

    rt::Graphics line;
    line.lineStyle(10);
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    line.lineTo(100, 100);

    rt::Graphics tri;
    tri.beginFill(0x00FF00);
    tri.drawPolygon({{0, 0}, {0, 100}, {100, 100}});  // drawn the other way round from rectangles

    struct Case {
        const rt::Graphics* g;
        Point p;
        bool hit;
    };
    const Case cases[] = {
        {&clearFill, {5, 5}, true}, {&clearFill, {11, 5}, false}, {&ring, {70, 50}, true}, {&ring, {50, 31}, true},
        {&ring, {50, 50}, false},   {&ring, {50, 25}, false},     {&line, {50, 4}, true},  {&line, {50, 6}, false},
        {&line, {103, 103}, true},  // round cap
        {&line, {-4, 0}, true},     {&line, {50, 50}, false},     {&tri, {10, 90}, true},  {&tri, {90, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(c.g->hit(c.p), c.hit);
    }
}

TEST(Graphics, ThickLineHasRoundCapsAndJoins) {
    auto n = rt::make<rt::Node>();
    n->graphics.lineStyle(20, 0x0000FF);
    n->graphics.moveTo(10, 50);
    n->graphics.lineTo(90, 50);
    n->graphics.lineTo(90, 90);
    auto img = drawn(*n, 120, 120);
    EXPECT_EQ(img->getPixel32(3, 50), 0xFF0000FFu);  // beyond the start, within the cap radius
    EXPECT_EQ(alphaOf(img->getPixel32(1, 41)), 0u);  // a square cap would cover this corner
    EXPECT_EQ(img->getPixel32(50, 58), 0xFF0000FFu);
    EXPECT_EQ(alphaOf(img->getPixel32(50, 62)), 0u);
    EXPECT_EQ(img->getPixel32(97, 45), 0xFF0000FFu);  // round join at the corner
    EXPECT_EQ(alphaOf(img->getPixel32(99, 41)), 0u);  // a miter join would reach here
    EXPECT_EQ(img->getPixel32(90, 97), 0xFF0000FFu);  // end cap
}

TEST(Render, HitMatchesDrawingUnderRotationAndScale) {
    // The caller converts a point into local space; what hits is what is drawn there.
    auto root = rt::make<rt::Container>();
    auto n = rt::make<rt::Node>();
    n->graphics.beginFill(0xFF0000);
    n->graphics.drawPolygon({{0, 0}, {40, 0}, {0, 20}});
    n->x = 50, n->y = 30, n->rotation = 30, n->scaleX = 1.5, n->scaleY = 0.75;
    root->addChild(n);
    auto img = drawn(*root, 120, 120);
    Matrix toLocal = n->localMatrix().inverted();
    int checked = 0;
    for (int y = 0; y < 120; y += 3)
        for (int x = 0; x < 120; x += 3) {
            Point local = toLocal.apply({x + 0.5, y + 0.5});
            uint32_t a = alphaOf(img->getPixel32(x, y));
            if (a == 255) {
                EXPECT_TRUE(n->hitSelf(local)) << x << "," << y;
                ++checked;
            }
            if (a == 0) { EXPECT_FALSE(n->hitSelf(local)) << x << "," << y; }
        }
    EXPECT_GT(checked, 20);
}

TEST(Render, AlphaOfParentIsOneLayer) {
    auto parent = rt::make<rt::Container>();
    parent->addChild(rectNode(0, 0, 20, 10, 0xFF0000));
    parent->addChild(rectNode(10, 0, 20, 10, 0xFF0000));
    parent->alpha = 0.5;
    auto root = rt::make<rt::Container>();
    root->addChild(parent);
    auto leaf = rectNode(0, 20, 10, 10, 0x00FF00);
    leaf->alpha = 0.25;
    root->addChild(leaf);
    auto zero = rectNode(0, 0, 40, 40, 0x0000FF);
    zero->alpha = 0;
    root->addChild(zero);

    auto img = drawn(*root, 40, 40);
    EXPECT_NEAR(int(alphaOf(img->getPixel32(5, 5))), 128, 1);
    EXPECT_NEAR(int(alphaOf(img->getPixel32(15, 5))), 128, 1);  // the overlap is not darker
    EXPECT_EQ(img->getPixel32(15, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(int(alphaOf(img->getPixel32(5, 25))), 64, 1);
    EXPECT_EQ(alphaOf(img->getPixel32(35, 35)), 0u);  // alpha 0 draws nothing
}

TEST(Render, MaskShowsContentOnlyInsideItsShape) {
    // The cut-piece layout: an image inside a container, masked by a sibling shape whose
    // outline is given in the container's space. The mask itself is not drawn.
    auto pic = std::make_shared<BitmapData>(40, 60, true, 0xFF00FF00);
    auto image = rt::make<rt::BitmapNode>(pic);
    image->x = 20;
    auto shape = rt::make<rt::Node>();
    shape->graphics.beginFill(0x000000);
    shape->graphics.drawPolygon({{20, 0}, {80, 0}, {20, 60}});
    auto piece = rt::make<rt::Container>();
    piece->addChild(image);
    piece->addChild(shape);
    image->setMask(shape);

    auto img = drawn(*piece, 100, 70);
    EXPECT_EQ(img->getPixel32(25, 5), 0xFF00FF00u);  // inside the triangle
    EXPECT_EQ(img->getPixel32(30, 40), 0xFF00FF00u);
    EXPECT_EQ(alphaOf(img->getPixel32(40, 50)), 0u);  // inside the image, outside the mask
    EXPECT_EQ(alphaOf(img->getPixel32(10, 5)), 0u);   // outside the image
    EXPECT_EQ(alphaOf(img->getPixel32(65, 2)), 0u);   // inside the mask, outside the image

    // Once it masks nothing, the shape is drawn like any other node.
    image->setMask(nullptr);
    EXPECT_EQ(drawn(*piece, 100, 70)->getPixel32(30, 5), 0xFF000000u);

    // A mask outside any tree stands in the masked node's own space, by its own transform.
    auto loose = rt::make<rt::Node>();
    loose->graphics.beginFill(0);
    loose->graphics.drawRect(0, 0, 10, 10);
    loose->x = 5;
    auto image2 = rt::make<rt::BitmapNode>(pic);
    image2->x = 20;
    auto holder = rt::make<rt::Container>();
    holder->addChild(image2);
    image2->setMask(loose);
    img = drawn(*holder, 100, 70);
    EXPECT_EQ(img->getPixel32(27, 5), 0xFF00FF00u);  // image (7, 5)
    EXPECT_EQ(alphaOf(img->getPixel32(22, 5)), 0u);  // image (2, 5)
    EXPECT_EQ(alphaOf(img->getPixel32(37, 5)), 0u);

    // A mask on a container clips all its children; an empty mask shows nothing.
    holder->setMask(loose);
    image2->setMask(nullptr);
    img = drawn(*holder, 100, 70);  // the root's own mask applies in its own space
    EXPECT_EQ(alphaOf(img->getPixel32(27, 5)), 0u);
    EXPECT_EQ(img->getPixel32(7, 5), 0u);
    image2->x = 0;
    EXPECT_EQ(drawn(*holder, 100, 70)->getPixel32(7, 5), 0xFF00FF00u);
    image2->setMask(rt::make<rt::Node>());
    EXPECT_EQ(drawn(*holder, 100, 70)->getPixel32(7, 5), 0u);
}

TEST(Render, BitmapNodeSmoothingAndBounds) {
    auto pic = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
    pic->setPixel32(1, 0, 0xFFFFFFFF);
    auto sharp = rt::make<rt::BitmapNode>(pic, false);
    sharp->scaleX = sharp->scaleY = 10;
    auto smooth = rt::make<rt::BitmapNode>(pic, true);
    smooth->scaleX = smooth->scaleY = 10;
    smooth->y = 10;
    auto root = rt::make<rt::Container>();
    root->addChild(sharp);
    root->addChild(smooth);
    auto img = drawn(*root, 20, 20);
    EXPECT_EQ(img->getPixel32(8, 5), 0xFF000000u);
    EXPECT_EQ(img->getPixel32(11, 5), 0xFFFFFFFFu);
    uint32_t mid = img->getPixel32(9, 15) & 0xFF;
    EXPECT_GT(mid, 0x10u);
    EXPECT_LT(mid, 0xF0u);

    // An image drawn into itself reads the pixels as they were before.
    auto self = std::make_shared<BitmapData>(4, 1, true, 0);
    self->setPixel32(0, 0, 0xFF0000FF);
    rt::BitmapNode selfNode(self, false);
    self->draw(selfNode, Matrix::translation(1, 0));
    EXPECT_EQ(self->getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(self->getPixel32(2, 0), 0u);

    EXPECT_EQ(*sharp->selfBounds(), (Rect{0, 0, 2, 1}));
    EXPECT_TRUE(sharp->hitSelf({1.5, 0.5}));
    EXPECT_FALSE(sharp->hitSelf({2.5, 0.5}));
    EXPECT_FALSE(rt::BitmapNode().selfBounds().has_value());
}

TEST(Render, TextBoundsAndCjkText) {
    rt::TextNode a("Sushi", 40);
    rt::TextNode b("Sushi bar", 40);
    auto ba = a.selfBounds(), bb = b.selfBounds();
    ASSERT_TRUE(ba && bb);
    EXPECT_FALSE(ba->isEmpty());
    EXPECT_GT(bb->width, ba->width);
    EXPECT_GT(ba->height, 40 * 0.9);
    EXPECT_EQ(*rt::TextNode("Sushi", 40).selfBounds(), *ba);  // measuring is repeatable
    EXPECT_TRUE(a.hitSelf({ba->width / 2, ba->height / 2}));
    EXPECT_FALSE(a.hitSelf({ba->width + 2, ba->height / 2}));
    EXPECT_FALSE(rt::TextNode("", 40).selfBounds().has_value());

    rt::TextNode bold("Sushi", 40);
    bold.bold = true;
    EXPECT_GT(bold.selfBounds()->width, ba->width);

    rt::TextNode wrapped("one two three four five six", 20);
    wrapped.wrapWidth = 80;
    auto bw = wrapped.selfBounds();
    EXPECT_LE(bw->width, 80.5);
    EXPECT_GT(bw->height, 20 * 2.5);

    // Chinese text takes the CJK font: full-width glyphs about one em each, and real ink.
    auto cjk = rt::make<rt::TextNode>("寿司店", 40, 0x000000);
    auto bc = cjk->selfBounds();
    ASSERT_TRUE(bc);
    EXPECT_NEAR(bc->width, 120, 12);
    auto img = drawn(*cjk, 130, 60);
    EXPECT_GT(img->nonUniformFraction(), 0.05);
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 130; ++x) dark += alphaOf(img->getPixel32(x, y)) > 200;
    EXPECT_GT(dark, 150);

    rt::TextNode broken(std::string("bad \xff\xfe utf8"), 20);
    EXPECT_TRUE(broken.selfBounds().has_value());
}

TEST(Render, StageOnBackground) {
    auto stage = std::make_shared<rt::Stage>(30, 20);
    stage->addChild(rectNode(0, 0, 10, 10, 0xFF0000));
    auto img = rt::renderStage(*stage, 30, 20);
    EXPECT_FALSE(img->transparent());
    EXPECT_EQ(img->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(img->getPixel32(25, 15), 0xFFFFFFFFu);
    EXPECT_EQ(rt::renderStage(*stage, 30, 20, 0xFF102030)->getPixel32(25, 15), 0xFF102030u);
}

}  // namespace
