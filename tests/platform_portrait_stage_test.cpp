// A screen given in landscape is played in portrait: the stage (and so the window and the
// screenshots) takes the smaller side as its width, while the device reports the screen as
// it was given.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "platform/frontend.h"
#include "runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

TEST(PlatformPortraitStage, ALandscapeScreenGivesAPortraitStage) {
    const fs::path dir = fs::temp_directory_path() / ("sushi_portrait_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "play.txt", shot = dir / "shot.png";
    std::ofstream(script) << "seconds 1\nshot " << shot.string() << "\n";

    int stageW = 0, stageH = 0;
    rt::DeviceInfo device;
    auto boot = [&](rt::Runtime& rt) {
        stageW = rt.stage().stageWidth;
        stageH = rt.stage().stageHeight;
        device = rt.services().device;
        game::bootGame(rt);
    };
    std::vector<std::string> args{"sushi",    "--headless",    "--screen",   "960x540",
                                  "--script", script.string(), "--data-dir", (dir / "data").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(platform::runApp(static_cast<int>(args.size()), argv.data(), boot), 0);

    EXPECT_EQ(stageW, 540);
    EXPECT_EQ(stageH, 960);
    EXPECT_EQ(device.screenWidth, 960);
    EXPECT_EQ(device.screenHeight, 540);

    // The whole canvas is on the picture: the cover's art reaches its bottom right corner.
    cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 540);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    cairo_surface_flush(png);
    const auto* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    if (cairo_image_surface_get_height(png) == 960) {
        uint32_t corner = reinterpret_cast<const uint32_t*>(data + 955 * stride)[535] & 0xFFFFFF;
        EXPECT_NE(corner, 0xFFFFFFu) << "the bottom of the canvas is cut off";
    }
    cairo_surface_destroy(png);
    fs::remove_all(dir);
}

}  // namespace
