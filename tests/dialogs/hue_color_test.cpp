#include <gtest/gtest.h>

#include "dialogs/renderers/HueColor.h"

TEST(HueColor, KeepsLumaAndChromaAndTurnsTheHue) {
  // Pure blue: Y 28.05, C 228.68. Hue 0 gives R = Y, B = Y + C (255 clamped),
  // G = Y - 0.11 C / 0.59 (below 0); hue 90 swaps red and blue.
  const BYTE blue[3] = {255, 0, 0};
  BYTE out[3];
  previews::RecolorWithHue(blue, 0, out);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 28);
  previews::RecolorWithHue(blue, 90, out);
  EXPECT_EQ(out[0], 28);
  EXPECT_EQ(out[2], 255);
}

TEST(HueColor, GreyStaysGrey) {
  const BYTE grey[3] = {128, 128, 128};
  BYTE out[3];
  for (int hue : {0, 45, 90, 180, -90, 359}) {
    previews::RecolorWithHue(grey, hue, out);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[c], 128, 1) << hue;
  }
}
