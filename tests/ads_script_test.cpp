// Plays the start / consent / quit script against the real game binary and checks the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_run.h"

namespace {

using gamerun::findLine;
using gamerun::lines;

// The quit dialog in the device's language, its buttons in the same order either way.
struct QuitDialog {
    const char* language;
    const char* shown;  // title|message|first|second
    const char* stay;
    const char* quit;
};

void PrintTo(const QuitDialog& d, std::ostream* os) { *os << d.language; }

class AdsScript : public ::testing::TestWithParam<QuitDialog> {};

TEST_P(AdsScript, StartConsentAndQuitOnAServedDevice) {
    const QuitDialog& d = GetParam();
    const auto r = gamerun::playScript("ads_start_consent_quit.txt",
                                       std::string("--manufacturer Android --language ") + d.language);

    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto ls = lines(r.output);
    const std::string four =
        "\"android.permission.READ_PHONE_STATE\",\"android.permission.ACCESS_FINE_LOCATION\","
        "\"android.permission.WRITE_EXTERNAL_STORAGE\",\"android.permission.READ_EXTERNAL_STORAGE\"";

    // Nothing reaches the ads extension before the answer.
    const long agreed = findLine(ls, "init \"\" false ");
    ASSERT_GE(agreed, 0) << r.output;
    EXPECT_EQ(findLine(ls, "continueInit"), findLine(ls, "continueInit", agreed)) << r.output;
    const long asked = findLine(ls, "requestPermission [" + four + "]", agreed);
    ASSERT_GE(asked, 0) << r.output;
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.firstopened firstopen 1", asked), 0) << r.output;
    EXPECT_GE(findLine(ls, "call_as Splash", agreed), 0) << r.output;
    const long answered =
        findLine(ls,
                 "Result android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|0#"
                 "android.permission.WRITE_EXTERNAL_STORAGE|0#android.permission.READ_EXTERNAL_STORAGE|0",
                 asked);
    ASSERT_GE(answered, 0) << r.output;
    // The fourth permission answer continues the ads start.
    EXPECT_GE(findLine(ls, "continueInit", answered), 0) << r.output;

    const std::string dialog = std::string("alert ") + d.shown;
    const long first = findLine(ls, dialog, answered);
    ASSERT_GE(first, 0) << r.output;
    const long stay = findLine(ls, std::string("alertAnswer ") + d.stay, first);
    ASSERT_GE(stay, 0) << r.output;
    const long second = findLine(ls, dialog, stay);
    ASSERT_GE(second, 0) << r.output;
    const long leave = findLine(ls, std::string("alertAnswer ") + d.quit, second);
    ASSERT_GE(leave, 0) << r.output;
    // The second button left the game running; the first ends it.
    EXPECT_GT(findLine(ls, "exit "), leave) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AdsScript,
    ::testing::Values(QuitDialog{"en", "Quit?|Are you sure you want to quit the game?|Yes|No", "No", "Yes"},
                      QuitDialog{"zh-CN", "退出?|你确定要退出游戏吗？|是的|不", "不", "是的"}),
    [](const auto& info) { return std::string(info.param.language[0] == 'e' ? "English" : "Chinese"); });

}  // namespace
