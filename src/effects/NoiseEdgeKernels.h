#pragma once
// The full-area signed noise and the diagonal-neighbour edge effects over
// pixel planes, shared by CRkImage (AddNoiseColor, AddNoiseGray, EdgeShaded,
// EdgeInColor, EdgeInImageColor, EdgeOnBlack, EdgeOnWhite) and the spray
// dialog's previews.
#include <cmath>

#include "effects/PixelPlanes.h"

namespace effects {

// ---- Signed noise

// The running value s of the signed noise flips its sign whenever a draw
// below `amount` is odd; it carries on across pixels and rows.
struct FlippingSign {
  int amount;
  int s;
  int Next() {
    if ((platform::Random() % amount) % 2 != 0) s = -s;
    return s;
  }
};

// Every channel moved by the amount, up or down: a draw of its own per
// channel (blue, green, red), or one per pixel for all three (gray). Without
// a positive amount there is no noise: the picture is copied.
template <typename Rows>
void SignedNoise(const PixelPlanes& p, Rows rows, int amount, bool gray) {
  platform::SeedRandom(0);
  if (amount < 1) {
    MapPicked(p, rows, [&p](int x, int y) { return p.In(x, y); });
    return;
  }
  FlippingSign sign{amount, amount};
  for (int y = 0; y < p.height; ++y) {
    [[maybe_unused]] auto row = rows();
    for (int x = 0; x < p.width; ++x) {
      const BYTE* s = p.In(x, y);
      BYTE* d = p.Out(x, y);
      if (gray) {
        const int v = sign.Next();
        for (int c = 0; c < 3; ++c) d[c] = ClampByte(static_cast<long long>(s[c]) + v);
      } else {
        for (int c = 0; c < 3; ++c) d[c] = ClampByte(static_cast<long long>(s[c]) + sign.Next());
      }
    }
  }
}

// ---- Edges: every pixel P compared with its diagonal neighbour N one
// column on and one row on (row + 1: a row up in the layers, a row down in
// the previews). The last column and the last row have no neighbour and are
// never written.

// Luma of the edge effects: blue and green first, then red, whose weight 0.33
// makes the weights add up to 1.03.
inline double EdgeLuma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.33 * p[2]; }

// fn(P, N, out) for every pixel that has a neighbour, one row start per
// processed row (also when the picture is one pixel wide).
template <typename Rows, typename Fn>
void ForEachEdgePair(const PixelPlanes& p, Rows rows, Fn fn) {
  for (int y = 0; y < p.height - 1; ++y) {
    [[maybe_unused]] auto row = rows();
    for (int x = 0; x < p.width - 1; ++x) fn(p.In(x, y), p.In(x + 1, y + 1), p.Out(x, y));
  }
}

// The darker of the two, shifted by the amount, where the lumas differ by
// at least the threshold.
template <typename Rows>
void EdgeShaded(const PixelPlanes& p, Rows rows, int threshold, int amount) {
  ForEachEdgePair(p, rows, [threshold, amount](const BYTE* a, const BYTE* n, BYTE* out) {
    const double la = EdgeLuma(a);
    const double ln = EdgeLuma(n);
    if (std::fabs(la - ln) < threshold) return;
    const BYTE* darker = la > ln ? n : a;
    for (int c = 0; c < 3; ++c) out[c] = ClampByte(static_cast<long long>(darker[c]) + amount);
  });
}

// The colour where the lumas differ by at least the threshold.
template <typename Rows>
void EdgeInColor(const PixelPlanes& p, Rows rows, int threshold, COLORREF color) {
  const BYTE bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  ForEachEdgePair(p, rows, [threshold, &bgr](const BYTE* a, const BYTE* n, BYTE* out) {
    if (std::fabs(EdgeLuma(a) - EdgeLuma(n)) < threshold) return;
    for (int c = 0; c < 3; ++c) out[c] = bgr[c];
  });
}

// White wherever, for some channel, the bitwise exclusive or of the pixel
// and its neighbour is below the threshold; the pixel itself elsewhere.
template <typename Rows>
void EdgeInImageColor(const PixelPlanes& p, Rows rows, int threshold) {
  ForEachEdgePair(p, rows, [threshold](const BYTE* a, const BYTE* n, BYTE* out) {
    const bool keep = (a[0] ^ n[0]) >= threshold && (a[1] ^ n[1]) >= threshold && (a[2] ^ n[2]) >= threshold;
    for (int c = 0; c < 3; ++c) out[c] = keep ? a[c] : 255;
  });
}

}  // namespace effects
