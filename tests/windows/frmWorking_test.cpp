/*
 * Tests frmWorking's caption and blink timer. Construction sets up the centred bold label and
 * starts a 2000 ms timer; each call of tmrBlink_Timer flips whether the label is hidden; and once
 * the window is shown, the running timer does the flipping by itself.
 */
#include "import/frmWorking.h"

#include <gtest/gtest.h>

#include <QTest>


namespace importer {
namespace {

using WorkingTest = ::testing::Test;

TEST_F(WorkingTest, loads_with_the_text_shown_and_the_blink_timer_running) {
    frmWorking window;
    EXPECT_EQ(window.windowTitle(), "Database Conversion");
    EXPECT_EQ(window.lblCaption.text(), "Working....");
    EXPECT_EQ(window.lblCaption.alignment(), Qt::AlignCenter);
    EXPECT_TRUE(window.lblCaption.font().bold());
    EXPECT_FALSE(window.lblCaption.isHidden());
    EXPECT_TRUE(window.tmrBlink.isActive());
    EXPECT_EQ(window.tmrBlink.interval(), 2000);
}

TEST_F(WorkingTest, each_tick_inverts_the_text_also_while_the_window_is_not_shown) {
    frmWorking window;
    ASSERT_FALSE(window.isVisible());
    // Called directly, the handler flips the label even though the window was never shown.
    window.tmrBlink_Timer();
    EXPECT_TRUE(window.lblCaption.isHidden());
    window.tmrBlink_Timer();
    EXPECT_FALSE(window.lblCaption.isHidden());
}

TEST_F(WorkingTest, the_timer_drives_the_blinking_of_a_shown_window) {
    frmWorking window;
    window.show();
    // Shortened to 1 ms so that qWaitFor, within its default timeout, sees both flips.
    window.tmrBlink.setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.lblCaption.isHidden(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.lblCaption.isVisible(); }));
}

}  // namespace
}  // namespace importer
