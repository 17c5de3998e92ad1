/*
 * Tests SLIDE_PANEL, whose offset slides between the distance given to its constructor (closed)
 * and 0 (open) over 0.3 s, with fAdvance reporting true on the step that ends a slide.
 */
#include <gtest/gtest.h>

#include "game/shell/SLIDE_PANEL.h"

TEST(SlidePanel, OpensAndClosesInThreeTenthsOfASecondAtAnyStep) {
    // A 60 Hz step and a coarse step both end the slide on the update that
    // reaches 0.3 s, and report the end exactly once.
    for (float step : {1.0f / 60.0f, 0.1f}) {
        SLIDE_PANEL panel(750.0f);
        EXPECT_FALSE(panel.fIsShown());
        panel.fOpen();
        EXPECT_FLOAT_EQ(panel.offset, 750.0f);
        float elapsed = 0;
        int ends = 0;
        while (panel.state != SLIDE_PANEL::OPEN && elapsed < 1.0f) {
            ends += panel.fAdvance(step);
            elapsed += step;
        }
        // The loop stops on the first update that reaches 0.3 s: with 0.1 s steps this is the
        // third update. Float sums may land one step either way, hence the tolerance.
        EXPECT_NEAR(elapsed, 0.3f, step + 1e-4f) << step;
        EXPECT_EQ(ends, 1);
        EXPECT_FLOAT_EQ(panel.offset, 0.0f);
        EXPECT_FALSE(panel.fAdvance(step)) << "an open panel stays put";

        panel.fClose();
        EXPECT_TRUE(panel.fIsMoving());
        // The slide is linear: 0.15 s of 0.3 s moves 750 to 375. The following 0.2 s step
        // overshoots the end and must clamp the offset at 750.
        panel.fAdvance(0.15f);
        EXPECT_NEAR(panel.offset, 375.0f, 0.01f) << "halfway out after half the time";
        EXPECT_TRUE(panel.fAdvance(0.2f));
        EXPECT_EQ(panel.state, SLIDE_PANEL::CLOSED);
        EXPECT_FLOAT_EQ(panel.offset, 750.0f);
        EXPECT_FALSE(panel.fIsShown());
    }
}

TEST(SlidePanel, AZeroStepDoesNotMoveOrEndASlide) {
    SLIDE_PANEL panel(200.0f);
    panel.fOpen();
    EXPECT_FALSE(panel.fAdvance(0));
    EXPECT_FLOAT_EQ(panel.offset, 200.0f);
    panel.fSetOpen();
    EXPECT_FLOAT_EQ(panel.offset, 0.0f);
    panel.fSetClosed();
    EXPECT_FLOAT_EQ(panel.offset, 200.0f);
}
