// Plays the start / consent / quit script against the real game binary and checks the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_run.h"

namespace {

using gamerun::findLine;
using gamerun::lines;

TEST(AdsScript, StartConsentAndQuitOnAServedDevice) {
    const auto r = gamerun::playScript("ads_start_consent_quit.txt", "--manufacturer Android");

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
    const long answered = findLine(ls,
                                   "Result android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|0#"
                                   "android.permission.WRITE_EXTERNAL_STORAGE|0#android.permission.READ_EXTERNAL_STORAGE|0",
                                   asked);
    ASSERT_GE(answered, 0) << r.output;
    // The fourth permission answer continues the ads start.
    EXPECT_GE(findLine(ls, "continueInit", answered), 0) << r.output;

    const std::string dialog = "alert 退出?|你确定要退出游戏吗？|是的|不";
    const long first = findLine(ls, dialog, answered);
    ASSERT_GE(first, 0) << r.output;
    const long stay = findLine(ls, "alertAnswer 不", first);
    ASSERT_GE(stay, 0) << r.output;
    const long second = findLine(ls, dialog, stay);
    ASSERT_GE(second, 0) << r.output;
    const long leave = findLine(ls, "alertAnswer 是的", second);
    ASSERT_GE(leave, 0) << r.output;
    // "不" left the game running; "是的" ends it.
    EXPECT_GT(findLine(ls, "exit "), leave) << r.output;
}

}  // namespace
