/*
 * Checks the plain functions behind the command line: parsing options, splitting lists, judging
 * web addresses, and working out the device's language and maker. They are called directly,
 * without a runtime or a window. Parsing reports trouble through its result, so the tests read
 * ok() and the error text first and the options after that. Options left out stay unset or at
 * their defaults, and device details given as options win over those of the system.
 */
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/options.h"
#include "platform/url.h"

namespace {

using platform::parseOptions;

TEST(PlatformOptions, DefaultsAndEveryOption) {
    auto r = parseOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.screenWidth, 540);
    EXPECT_EQ(r.options.screenHeight, 960);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.language.has_value());

    // Mixes the two ways of giving a value. The last one is an empty argument, which --ads-server
    // accepts as a value, whereas --data-dir refuses it.
    r = parseOptions({"--headless", "--script", "a.txt", "--screen", "720x1280", "--language=zh-CN", "--manufacturer",
                      "Android Inc", "--data-dir", "/tmp/x", "--seed", "42", "--privacy-server",
                      "http://127.0.0.1:8080", "--gamelist-server=https://example.org", "--ads-server", ""});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
    // The fallback differs from the expected value, so an option that was never set fails the
    // comparison without reading an empty optional.
    EXPECT_EQ(o.language.value_or(""), "zh-CN");
    EXPECT_EQ(o.manufacturer.value_or(""), "Android Inc");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed.value_or(0), 42u);
    EXPECT_EQ(o.privacyServer, "http://127.0.0.1:8080");
    EXPECT_EQ(o.gameListServer, "https://example.org");
    EXPECT_EQ(o.adsServer, "");
}

TEST(PlatformOptions, BadCommandLinesGiveOneLineErrors) {
    // Numbers must be whole and in range: "12abc" is not read as 12, and "0x960" is a width of 0,
    // not a hexadecimal number. A switch such as --headless takes no value, and --screenshot is
    // refused together with --headless.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"stray"},
        {"--screen"},
        {"--screen", "540"},
        {"--screen", "0x960"},
        {"--screen", "540x-1"},
        {"--screen", "540x960x3"},
        {"--screen", "99999x960"},
        {"--seed", "-3"},
        {"--seed", "12abc"},
        {"--language", "en US"},
        {"--privacy-server", "ftp://example.org"},
        {"--ads-server", "javascript:alert(1)"},
        {"--headless=yes"},
        {"--frames", "0"},
        {"--headless", "--screenshot", "x.png"},
        {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        auto r = parseOptions(args);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_FALSE(r.ok()) << joined;
        // The error carries no line break, not even at its end.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(PlatformOptions, HelpListsEveryOption) {
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    EXPECT_TRUE(parseOptions({"-h"}).options.help);
    std::string text = platform::usage("sushi");
    for (const char* o :
         {"--help", "--headless", "--script", "--screen", "--language", "--manufacturer", "--data-dir", "--seed",
          "--privacy-server", "--gamelist-server", "--ads-server", "--screenshot", "--frames"})
        EXPECT_NE(text.find(o), std::string::npos) << o;
}

TEST(PlatformOptions, StoreLinksSplitOnSemicolons) {
    // Empty items are dropped, so the doubled and the trailing semicolon add nothing and three
    // items remain.
    EXPECT_EQ(platform::splitList("a;b;;c;"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(platform::splitList("").empty());
}

TEST(PlatformUrl, OnlyHttpAndHttpsWithAHost) {
    for (const char* good : {"http://a", "https://example.org/app/privacy.txt", "HTTP://x.y:80/?q=1", "https://u@h/"})
        EXPECT_TRUE(platform::isHttpUrl(good)) << good;
    for (const char* bad : {"", "example.org", "file:///etc/passwd", "ftp://x", "http://", "http:///path",
                            "https://a b", "http://a\n", "javascript:alert(1)", "http://:80/"})
        EXPECT_FALSE(platform::isHttpUrl(bad)) << bad;
}

TEST(PlatformDevice, LanguageFromLocale) {
    // The encoding after the dot and the modifier after the at sign are dropped. Chinese keeps a
    // region, with Hong Kong counted as zh-TW and a bare "zh" as zh-CN; other languages lose
    // theirs, so "en_GB.UTF-8" gives "en". "C", "POSIX", an empty locale and one that does not
    // start with letters fall back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh_HK", "zh-TW"},
        {"zh", "zh-CN"},
        {"en_US", "en"},
        {"en_GB.UTF-8", "en"},
        {"de_DE@euro", "de"},
        {"ja_JP.eucJP", "ja"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"C.UTF-8", "en"},
        {"fr", "fr"},
        {"12_34", "en"},
    };
    for (auto [locale, lang] : cases) EXPECT_EQ(platform::languageFromLocale(locale), lang) << locale;
}

TEST(PlatformDevice, OptionsOverrideTheSystem) {
    platform::AppOptions o;
    o.screenWidth = 600;
    o.screenHeight = 800;
    // A language given as an option is passed on as written, without the conversion used for
    // locales.
    o.language = "zh_Hans";
    o.manufacturer = "Android";
    auto d = platform::deviceInfo(o);
    EXPECT_EQ(d.screenWidth, 600);
    EXPECT_EQ(d.screenHeight, 800);
    EXPECT_EQ(d.language, "zh_Hans");
    EXPECT_EQ(d.manufacturer, "Android");
    EXPECT_EQ(d.os, "Linux");
    // When the file cannot be read, the maker falls back to "Desktop".
    EXPECT_EQ(platform::systemManufacturer("/nonexistent/sys_vendor"), "Desktop");
}

}  // namespace
