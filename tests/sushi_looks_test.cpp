// What is served is what was made: for every sushi type, a piece sauced on its level's sauce
// page and the same record's piece on the restaurant's tray are one drawing (their outlines
// match when brought to one size, and so do the colours of the sauce and of the topping or
// wrapper); the tray's garnish is the one the level shows; the order bubble and the
// suggestion card name the type in the device's language instead of showing a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/look_table.h"
#include "kit/sushi_drawing.h"
#include "kit/sushi_form.h"
#include "levels/common/garnish_page.h"
#include "levels/common/level_root.h"
#include "levels/level01/level01.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"
#include "restaurant/order_bubble.h"
#include "restaurant/sushi_picture.h"
#include "restaurant/texts.h"
#include "restaurant_fixture.h"
#include "runtime/bitmap.h"
#include "shared/sushi_types.h"

namespace sushi_looks_test {

using restaurant_test::RestaurantFixture;

// A piece drawn alone, `width` pixels wide, and the scale from its own units to the image.
struct Picture {
    std::shared_ptr<rt::BitmapData> image;
    rt::Rect bounds;  // the piece's bounds in its own space
    double scale = 1;
    rt::Point pixel(rt::Point local) const {
        return {(local.x - bounds.x) * scale + 4, (local.y - bounds.y) * scale + 4};
    }
    uint32_t rgbAt(rt::Point local) const {
        rt::Point p = pixel(local);
        return image->getPixel32(int(p.x), int(p.y)) & 0xFFFFFF;
    }
};

Picture draw(const rt::Node& piece, double width = 320) {
    Picture pic;
    pic.bounds = piece.getBounds(&piece);
    pic.scale = width / pic.bounds.width;
    pic.image = std::make_shared<rt::BitmapData>(int(width) + 8, int(pic.bounds.height * pic.scale) + 8, true, 0);
    rt::Matrix m =
        rt::Matrix::transform(4 - pic.bounds.x * pic.scale, 4 - pic.bounds.y * pic.scale, pic.scale, pic.scale, 0);
    pic.image->draw(piece, m);
    return pic;
}

// The outline of what is drawn (alpha over one half), brought to a square of n x n cells.
std::vector<bool> silhouette(const rt::BitmapData& img, int n = 96) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.getPixel32(x, y) >> 24) > 128)
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    std::vector<bool> cells(size_t(n) * n, false);
    if (r < l) return cells;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int x = l + int((i + 0.5) * (r - l + 1) / n), y = t + int((j + 0.5) * (b - t + 1) / n);
            cells[size_t(j) * n + i] = (img.getPixel32(x, y) >> 24) > 128;
        }
    return cells;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / double(either) : 0;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// A piece's own size against the drawing's: the piece (its look, topping and sauce) in
// drawing units, measured from the drawing itself.
double unitsToPiece(const rt::Node& piece, unsigned type, int look, int sauce) {
    rt::Graphics g;
    kit::ArtPen pen(g);
    kit::SushiDrawing::piece(pen, type, look, 1);
    const kit::SushiDrawing::Frame f = kit::SushiDrawing::frame(type);
    if (kit::sushiForm(type).toppingLayer) {
        kit::ArtPen top = pen.at(f.toppingAt.x, f.toppingAt.y);
        kit::SushiDrawing::toppingLayer(top, type, look);
    }
    kit::SushiDrawing::sauce(pen, type, sauce);
    return piece.getBounds(&piece).width / g.bounds()->width;
}

struct Case {
    unsigned type;
    int look;  // the piece's look in the record (the topping or wrapper chosen)
};
void PrintTo(const Case& c, std::ostream* os) { *os << "type " << c.type << " look " << c.look; }

class ServedAsMade : public RestaurantFixture, public ::testing::WithParamInterface<Case> {
protected:
    static constexpr int kSauce = 2;

    // The level of the type on its sauce page, the record's looks set as its pages set them;
    // the bottle of sauce 2 picked and the first piece tapped. Returns the sauced piece.
    rt::Node* saucePiece(const Case& c) {
        auto recordHost = rt::make<pages_test::RecordingHost>();
        rt.stage().addChild(recordHost);
        rt::Container* ping = nullptr;
        rt::Node* piece = nullptr;
        const std::string module = (c.type < 10 ? "0" : "") + std::to_string(c.type);
        if (c.type == 1) {
            auto level = levels::l01::buildLevel01();
            level->scaleX = level->scaleY = kScale;
            recordHost->addChild(level);
            frames(2);
            level->gotoAndStop(2);
            frames(40);
            ping = level->child<rt::Container>("ping");
            piece = level->child<rt::Container>("p")->getChildByName("p1");
            level_ = level;
        } else {
            const levels::Recipe* recipe = levels::recipe(module);
            auto at = std::find_if(recipe->pages.begin(), recipe->pages.end(), [](const levels::RecipePage& p) {
                return p.name == "SaucePage" || p.name == "SingleSaucePage";
            });
            const int frame = int(at - recipe->pages.begin()) + 1;
            auto level = pages_test::World::rootWith(module, frame, at->make);
            level->scaleX = level->scaleY = kScale;
            recordHost->addChild(level);
            frames(1);
            level->piArr = game::makeList(std::vector<int>(size_t(kit::sushiForm(c.type).pieces), c.look));
            level->piNum = static_cast<unsigned>(c.look);
            level->gotoAndStop(frame);
            frames(40);  // the plate slides in
            auto* page = level->page();
            ping = page->child<rt::Container>("ping");
            auto* plate = page->child<rt::Container>("sushi");
            piece = c.type == 2 ? plate : plate->getChildByName("ss1");
            level_ = level;
        }
        EXPECT_TRUE(ping && piece);
        if (!ping || !piece) return nullptr;
        tap(*ping->getChildByName("p" + std::to_string(kSauce)));
        frames(1);
        tap(*piece);
        frames(1);
        host_ = recordHost;
        return piece;
    }
    void leaveLevel() { rt.stage().removeChild(host_.get()); }

    rt::NodePtr level_, host_;
};

TEST_P(ServedAsMade, TheTrayShowsThePieceAsItsSaucePageShowedIt) {
    const Case c = GetParam();
    rt::Node* made = saucePiece(c);
    ASSERT_TRUE(made);
    rt::Node* layer = dynamic_cast<rt::Container*>(made)->getChildByName("jiang");
    ASSERT_TRUE(layer && layer->visible) << "the tap sauced the piece";
    const Picture onPage = draw(*made);
    const double pageScale = unitsToPiece(*made, c.type, c.look, kSauce);
    leaveLevel();

    const int n = kit::sushiForm(c.type).pieces;
    startAndOrder(0, c.type);
    servingTurn(1, c.type, std::vector<int>(size_t(n), kSauce), std::vector<int>(size_t(n), c.look));
    frames(7);
    ASSERT_TRUE(piece(1));
    const Picture onTray = draw(*piece(1));
    const double trayScale = unitsToPiece(*piece(1), c.type, c.look, kSauce);

    const double shared = overlap(silhouette(*onPage.image), silhouette(*onTray.image));
    EXPECT_GE(shared, 0.85);

    const kit::SushiDrawing::Frame f = kit::SushiDrawing::frame(c.type);
    auto at = [](rt::Point p, double s) { return rt::Point{p.x * s, p.y * s}; };
    const uint32_t pageSauce = onPage.rgbAt(at(f.sauceAt, pageScale)),
                   traySauce = onTray.rgbAt(at(f.sauceAt, trayScale));
    EXPECT_TRUE(near(pageSauce, kit::sauceLook(kSauce).rgb, 8)) << std::hex << pageSauce;
    EXPECT_TRUE(near(pageSauce, traySauce, 4))
        << std::hex << pageSauce << " on the page, " << traySauce << " on the tray";
    const uint32_t pageTop = onPage.rgbAt(at(f.toppingSpot, pageScale)),
                   trayTop = onTray.rgbAt(at(f.toppingSpot, trayScale));
    EXPECT_TRUE(near(pageTop, trayTop, 4)) << std::hex << pageTop << " on the page, " << trayTop << " on the tray";
    EXPECT_FALSE(near(pageTop, pageSauce, 8)) << "the spot shows the topping, not the sauce";
    if (kit::sushiForm(c.type).look == kit::LookMeans::Topping) {
        EXPECT_TRUE(near(pageTop, kit::toppingLook(c.look).rgb, 8)) << std::hex << pageTop;
    }
    if (kit::sushiForm(c.type).look == kit::LookMeans::Wrapper) {
        EXPECT_TRUE(near(pageTop, kit::wrapperLook(c.look).rgb, 8)) << std::hex << pageTop;
    }
}

// Every type, with a look other than the first where the level lets the player choose one.
INSTANTIATE_TEST_SUITE_P(EveryType, ServedAsMade,
                         ::testing::Values(Case{1, 1}, Case{2, 1}, Case{3, 5}, Case{4, 3}, Case{5, 2}, Case{6, 1},
                                           Case{7, 1}, Case{8, 1}, Case{9, 1}, Case{10, 2}, Case{11, 4}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "Type" + std::to_string(i.param.type) + "Look" + std::to_string(i.param.look);
                         });

// ---------------------------------------------------------------- what the slicing pages cut

// The box that the slicing pages' art reports as its bounds (the frame renderer draws only
// within it) holds the drawing at every cut, and a cut leaves the part still to cut where the
// whole lay, so the next cut falls on its marked place.
TEST(SlicedDrawing, StaysInItsBoxAndKeepsTheUncutPartInPlace) {
    for (unsigned t = 1; t <= game::kSushiTypes; ++t) {
        const rt::Point size = kit::SushiDrawing::slicedSize(t);
        if (size.x <= 0) continue;
        for (int pieces : {3, 4, 5, 7}) {
            const double gap = 16;
            const rt::Rect box = kit::SushiDrawing::slicedBox(t, pieces, gap);
            for (int cuts = 0; cuts < pieces; ++cuts)
                for (bool centred : {false, true}) {
                    rt::Graphics g;
                    kit::ArtPen pen(g);
                    kit::SushiDrawing::sliced(pen, t, 2, {pieces, cuts, 1, gap, centred});
                    const rt::Rect b = *g.bounds();
                    EXPECT_TRUE(box.contains({b.x, b.y}) && box.contains({b.right(), b.bottom()}))
                        << "type " << t << ", " << cuts << " of " << pieces - 1 << " cuts";
                    if (!centred && cuts < pieces - 1) {
                        // The uncut part ends at the right end of the whole, as before any cut.
                        rt::Graphics whole;
                        kit::ArtPen w(whole);
                        kit::SushiDrawing::sliced(w, t, 2, {pieces, 0});
                        EXPECT_NEAR(b.right(), whole.bounds()->right(), 0.01) << "type " << t;
                    }
                }
        }
    }
}

// ---------------------------------------------------------------- the garnish

// The tray's garnish is the one the level showed: level 02's pink ginger, level 03's chosen
// leaf in the look the player tapped to.
TEST_F(RestaurantFixture, TheTrayGarnishIsTheOneTheLevelShowed) {
    struct Made {
        unsigned type;
        unsigned leaves;
        rt::NodePtr level;
        const char* garnish;
    };
    auto host = rt::make<pages_test::RecordingHost>();
    rt.stage().addChild(host);
    std::vector<Made> made = {
        {2, 1, pages_test::World::rootWith("02", 4, levels::recipePage("02", "SingleSaucePage")), "hua"},
        {3, 3, pages_test::World::rootWith("03", 5, [] { return levels::first::makeGarnishPage(); }), "leaves"},
    };
    for (Made& m : made) {
        auto level = std::static_pointer_cast<levels::LevelRoot>(m.level);
        host->addChild(level);
        frames(1);
        level->gotoAndStop(m.type == 2 ? 4 : 5);
        frames(80);  // slid in
        rt::Node* onPage = level->page()->getChildByName(m.garnish);
        ASSERT_TRUE(onPage) << m.garnish;
        if (auto* clip = dynamic_cast<rt::Clip*>(onPage)) clip->gotoAndStop(int(m.leaves));
        const Picture page = draw(*onPage);
        host->removeChild(level.get());

        startAndOrder(0, m.type);
        const int n = kit::sushiForm(m.type).pieces;
        servingTurn(1, m.type, std::vector<int>(size_t(n), 1), std::vector<int>(size_t(n), 1), m.leaves);
        frames(7);
        rt::Node* onTray = tray().getChildByName("leaves");
        ASSERT_TRUE(onTray);
        const Picture served = draw(*onTray);
        EXPECT_GE(overlap(silhouette(*page.image), silhouette(*served.image)), 0.85) << "type " << m.type;
        // The colour most of it is drawn in.
        auto main = [](const Picture& p) {
            long r = 0, g = 0, n = 0;
            for (int y = 0; y < p.image->height(); ++y)
                for (int x = 0; x < p.image->width(); ++x)
                    if (uint32_t px = p.image->getPixel32(x, y); (px >> 24) > 200)
                        r += (px >> 16) & 0xFF, g += (px >> 8) & 0xFF, ++n;
            return n ? std::pair<long, long>{r / n, g / n} : std::pair<long, long>{0, 0};
        };
        auto [pr, pg] = main(page);
        auto [sr, sg] = main(served);
        EXPECT_NEAR(pr, sr, 6) << "type " << m.type;
        EXPECT_NEAR(pg, sg, 6) << "type " << m.type;
        if (m.type == 2) EXPECT_GT(sr, sg + 40) << "pink ginger, not leaves";
        else EXPECT_GT(sg, sr) << "a green leaf";
    }
}

// ---------------------------------------------------------------- names, not numbers

// The texts drawn in a subtree.
void textsOf(const rt::Node& n, std::vector<std::string>& out) {
    if (!n.visible) return;
    if (auto* t = dynamic_cast<const rt::TextNode*>(&n)) out.push_back(t->text);
    if (auto* c = dynamic_cast<const rt::Container*>(&n))
        for (auto& k : c->children()) textsOf(*k, out);
}

class NamedNotNumbered : public ::testing::TestWithParam<const char*> {};

TEST_P(NamedNotNumbered, TheBubbleAndTheCardNameEveryType) {
    rt::Services services = rt::Services::inMemory();
    services.device.language = GetParam();
    rt::Runtime rt({540, 960}, services);
    const bool chinese = std::string(GetParam()) == "zh-CN";
    auto bubble = rt::make<game::eat::OrderBubble>();
    auto card = rt::make<game::eat::SushiPicture>();
    rt.stage().addChild(bubble);
    rt.stage().addChild(card);
    for (unsigned t = 1; t <= game::kSushiTypes; ++t) {
        const std::string name = chinese ? game::eat::texts::kSushiNames[t].zh : game::eat::texts::kSushiNames[t].en;
        for (rt::Clip* clip : {static_cast<rt::Clip*>(bubble.get()), static_cast<rt::Clip*>(card.get())}) {
            clip->gotoAndStop(int(t));
            std::vector<std::string> texts;
            textsOf(*clip, texts);
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end())
                << clip->className() << " of type " << t;
            for (const std::string& text : texts)
                EXPECT_FALSE(!text.empty() && std::all_of(text.begin(), text.end(), ::isdigit))
                    << clip->className() << " of type " << t << " shows the number " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, NamedNotNumbered, ::testing::Values("en", "zh-CN"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "en" ? std::string("English") : std::string("Chinese");
                         });

}  // namespace sushi_looks_test
