// Brightness extremes and the rank filter: each channel of a pixel takes the
// largest, the smallest or the k-th value of its neighbourhood.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "effects/EffectSupport.h"
#include "effects/RankFilterRows.h"

using effects::PixelOffset;

namespace {

bool InShape(int shape, long long dx, long long dy, long long r) {
  const long long ax = dx < 0 ? -dx : dx;
  const long long ay = dy < 0 ? -dy : dy;
  switch (shape) {
    case 0: return dx * dx + dy * dy <= r * r;  // disc
    case 1: return true;                        // square
    case 2: return ax + ay <= r;                // diamond
    case 3: return dy == 0;                     // horizontal
    case 4: return dx == 0;                     // vertical
    case 5: return dx == dy;                    // rising to the right on screen
    case 6: return dx == -dy;                   // falling to the right on screen
    case 7: return dx == 0 || dy == 0;          // cross
    case 8: return ax == ay;                    // diagonal cross
    default: return false;
  }
}

struct Tap {
  int dx;
  int dy;
  std::ptrdiff_t offset;  // byte offset from the centre pixel
};

template <bool kMax>
void Extreme(CRkImage& img, int radius, int shape) {
  img.EnsureRecord();
  if (shape < 0 || shape > 8) return;

  const int w = img.width;
  const int h = img.height;
  const std::size_t stride = img.Stride();

  // Taps further away than the picture's size never land inside it, so the
  // enumeration stops there; membership still uses the full radius.
  const long long reach = std::max(w, h);
  const int lim = static_cast<int>(std::min<long long>(radius, reach));
  std::vector<Tap> taps;
  for (int dy = -lim; dy <= lim; ++dy)
    for (int dx = -lim; dx <= lim; ++dx)
      if (InShape(shape, dx, dy, radius))
        taps.push_back({dx, dy, static_cast<std::ptrdiff_t>(dy) * static_cast<std::ptrdiff_t>(stride) + dx * 3});

  const BYTE* back = img.backPixels.get();
  BYTE* rec = img.recordPixels.get();
  const BYTE start = kMax ? 0 : 255;
  for (int y = 0; y < h; ++y) {
    platform::RowService row;
    const bool rowsInside = y - lim >= 0 && y + lim < h;
    for (int x = 0; x < w; ++x) {
      const std::size_t at = PixelOffset(stride, x, y);
      BYTE k0 = start, k1 = start, k2 = start;
      const bool allInside = rowsInside && x - lim >= 0 && x + lim < w;
      for (const Tap& t : taps) {
        if (!allInside) {
          const int sx = x + t.dx, sy = y + t.dy;
          if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;  // skipped, not reflected
        }
        const BYTE* p = back + (static_cast<std::ptrdiff_t>(at) + t.offset);
        if (kMax) {
          k0 = std::max(k0, p[0]);
          k1 = std::max(k1, p[1]);
          k2 = std::max(k2, p[2]);
        } else {
          k0 = std::min(k0, p[0]);
          k1 = std::min(k1, p[1]);
          k2 = std::min(k2, p[2]);
        }
      }
      rec[at] = k0;
      rec[at + 1] = k1;
      rec[at + 2] = k2;
    }
  }
}

// Running histogram of one channel that answers "value of rank k" by moving
// its cursor from the last answer (the window changes little per step).
struct RankHistogram {
  int count[256];
  int cursor;
  int below;  // values below the cursor

  void Clear() {
    std::memset(count, 0, sizeof count);
    cursor = 0;
    below = 0;
  }
  void Add(BYTE v) {
    ++count[v];
    if (v < cursor) ++below;
  }
  // One pixel leaves the window and another enters.
  void Replace(BYTE out, BYTE in) {
    if (out == in) return;
    --count[out];
    ++count[in];
    below += (in < cursor) - (out < cursor);
  }
  BYTE Select(int rank) {
    while (below > rank) below -= count[--cursor];
    while (below + count[cursor] <= rank) below += count[cursor++];
    return static_cast<BYTE>(cursor);
  }
};

}  // namespace

void CRkImage::MaxBrightness(int radius, int shape) { Extreme<true>(*this, radius, shape); }

void CRkImage::MinBrightness(int radius, int shape) { Extreme<false>(*this, radius, shape); }

void CRkImage::SortBytes(BYTE* values, int first, int last) {
  while (first < last) {
    const BYTE pivot = values[static_cast<int>((static_cast<long long>(first) + last) / 2)];
    int i = first - 1;
    int j = last + 1;
    for (;;) {
      do ++i;
      while (values[i] < pivot);
      do --j;
      while (values[j] > pivot);
      if (i >= j) break;
      std::swap(values[i], values[j]);
    }
    SortBytes(values, first, i - 1);
    first = j + 1;
  }
}

void CRkImage::RankFilter(int radius, int rank) {
  if (radius < 0 || rank < 0) return;
  const long long side = 2LL * radius + 1;
  if (rank >= side * side) return;
  EnsureRecord();
  std::optional<platform::RowService> row;
  effects::RankFilterRows(backPixels.get(), recordPixels.get(), width, height, Stride(), radius, rank, [&row](int) {
    row.reset();
    row.emplace();
  });
}

namespace effects {

void RankFilterRows(const BYTE* back, BYTE* rec, int w, int h, std::size_t stride, int radius, int rank,
                    const std::function<void(int row)>& rowHook) {
  if (radius < 0 || rank < 0) return;
  const long long side = 2LL * radius + 1;
  if (rank >= side * side) return;
  const int n = static_cast<int>(side * side);
  std::vector<BYTE> slots[3] = {std::vector<BYTE>(n), std::vector<BYTE>(n), std::vector<BYTE>(n)};
  RankHistogram hist[3];

  // A window that lies wholly inside the picture holds exactly its own pixels,
  // and the value of a given rank does not depend on how the window is
  // sorted, so such windows slide a histogram along the row. Windows at the
  // border fill their slots with the reflections and are sorted.
  auto borderPixel = [&](int x, int y) {
    int slot = 0;
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy, ++slot) {
        // The tap, its reflection through the centre pixel, the column
        // reflected only, the row reflected only.
        const int cx[4] = {x + dx, x - dx, x - dx, x + dx};
        const int cy[4] = {y + dy, y - dy, y + dy, y - dy};
        int sx = -1, sy = -1;
        for (int k = 0; k < 4; ++k) {
          if (cx[k] >= 0 && cx[k] < w && cy[k] >= 0 && cy[k] < h) {
            sx = cx[k];
            sy = cy[k];
            break;
          }
        }
        if (sx < 0) {
          // Window wider than the picture: the nearest pixel of the picture.
          sx = std::clamp(x + dx, 0, w - 1);
          sy = std::clamp(y + dy, 0, h - 1);
        }
        const BYTE* p = back + PixelOffset(stride, sx, sy);
        slots[0][slot] = p[0];
        slots[1][slot] = p[1];
        slots[2][slot] = p[2];
      }
    }
    const std::size_t at = PixelOffset(stride, x, y);
    for (int c = 0; c < 3; ++c) {
      CRkImage::SortBytes(slots[c].data(), 0, n - 1);
      rec[at + c] = slots[c][rank];
    }
  };
  auto addColumn = [&](int x, int y) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const BYTE* p = back + PixelOffset(stride, x, y + dy);
      for (int c = 0; c < 3; ++c) hist[c].Add(p[c]);
    }
  };
  // Moves the window one column right: column x − radius − 1 leaves and
  // column x + radius enters, pixel by pixel of the same row.
  auto slide = [&](int x, int y) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const BYTE* out = back + PixelOffset(stride, x - radius - 1, y + dy);
      const BYTE* in = back + PixelOffset(stride, x + radius, y + dy);
      for (int c = 0; c < 3; ++c) hist[c].Replace(out[c], in[c]);
    }
  };

  for (int y = 0; y < h; ++y) {
    if (rowHook) rowHook(y);
    const bool rowsInside = y - radius >= 0 && y + radius < h;
    // Columns whose window is inside the picture: radius … w − 1 − radius.
    const int innerFirst = rowsInside ? radius : w;
    const int innerLast = rowsInside ? w - 1 - radius : w - 1;
    for (int x = 0; x < std::min(innerFirst, w); ++x) borderPixel(x, y);
    for (int x = innerFirst; x <= innerLast; ++x) {
      if (x == innerFirst) {
        for (auto& hc : hist) hc.Clear();
        for (int cx = x - radius; cx <= x + radius; ++cx) addColumn(cx, y);
      } else {
        slide(x, y);
      }
      const std::size_t at = PixelOffset(stride, x, y);
      for (int c = 0; c < 3; ++c) rec[at + c] = hist[c].Select(rank);
    }
    for (int x = std::max(innerLast + 1, std::min(innerFirst, w)); x < w; ++x) borderPixel(x, y);
  }
}

}  // namespace effects
