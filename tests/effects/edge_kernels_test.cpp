// The directional edge kernels: the examples of the contour, sketch and ink
// descriptions cell by cell, the rule over all 120, and their orientation on
// the bottom-up layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EdgeKernels.h"
#include "support/TestSupport.h"

using effects::EdgeKernel;
using effects::EdgeKernelExists;
using effects::EdgeKernelForLayers;
using effects::Kernel;
using testing_support::Bgr;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

struct Cell {
  int row, column;
};

int At(const Kernel& k, int row, int column) { return k.cells[static_cast<size_t>(row * k.side + column)]; }

std::string RowText(const Kernel& k, int r) {
  std::string s;
  for (int c = 0; c < k.side; ++c) s += (c ? " " : "") + std::to_string(At(k, r, c));
  return s;
}

// The kernel of side n with +1 at `plus`, -1 at `minus` and 0 elsewhere.
std::vector<short> Cells(int n, const std::vector<Cell>& plus, const std::vector<Cell>& minus) {
  std::vector<short> cells(static_cast<size_t>(n * n), 0);
  for (const Cell& c : plus) cells[static_cast<size_t>(c.row * n + c.column)] = 1;
  for (const Cell& c : minus) cells[static_cast<size_t>(c.row * n + c.column)] = -1;
  return cells;
}

}  // namespace

TEST(EdgeKernels, TheWorkedExamplesCellByCell) {
  // Screen order, row 0 the top row of the neighbourhood.
  struct Case {
    const char* name;
    int d, s, t;
    std::vector<Cell> plus, minus;
  };
  const Case cases[] = {
      {"左上 1/1", 0, 1, 1, {{0, 0}}, {{2, 2}}},
      {"左上 3/2 (the dialogs' opening kernel)", 0, 3, 2, {{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}},
      {"上 3/2", 1, 3, 2, {{0, 3}, {1, 3}}, {{5, 3}, {6, 3}}},
      {"上 5/5", 1, 5, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, {{6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
      {"右 1/1", 5, 1, 1, {{1, 2}}, {{1, 0}}},
      {"右 3/2", 5, 3, 2, {{3, 5}, {3, 6}}, {{3, 0}, {3, 1}}},
      {"左 2/1", 3, 2, 1, {{2, 0}}, {{2, 4}}},
      {"左下 2/2", 6, 2, 2, {{4, 0}, {3, 1}}, {{0, 4}, {1, 3}}},
      {"左下 4/3", 6, 4, 3, {{8, 0}, {7, 1}, {6, 2}}, {{0, 8}, {1, 7}, {2, 6}}},
      {"右下 2/2", 8, 2, 2, {{3, 3}, {4, 4}}, {{0, 0}, {1, 1}}},
      {"右上 2/1", 2, 2, 1, {{0, 4}}, {{4, 0}}},
      {"下 2/2", 7, 2, 2, {{4, 2}, {3, 2}}, {{0, 2}, {1, 2}}},
  };
  for (const Case& c : cases) {
    const Kernel* k = EdgeKernel(c.d, c.s, c.t);
    ASSERT_NE(k, nullptr) << c.name;
    EXPECT_EQ(k->side, 2 * c.s + 1) << c.name;
    EXPECT_EQ(k->divisor, 1) << c.name;
    EXPECT_EQ(k->cells, Cells(k->side, c.plus, c.minus)) << c.name;
  }
  EXPECT_EQ(RowText(*EdgeKernel(0, 1, 1), 0), "1 0 0");
  EXPECT_EQ(RowText(*EdgeKernel(0, 1, 1), 2), "0 0 -1");
  EXPECT_EQ(RowText(*EdgeKernel(5, 3, 2), 3), "-1 -1 0 0 0 1 1");
  EXPECT_EQ(RowText(*EdgeKernel(3, 2, 1), 2), "1 0 0 0 -1");
}

TEST(EdgeKernels, TheLayerTableIsTheScreenKernelUpsideDown) {
  // 左上 1/1 as the layer convolutions take it.
  const Kernel* passed = EdgeKernelForLayers(0, 1, 1);
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(RowText(*passed, 0), "0 0 -1");
  EXPECT_EQ(RowText(*passed, 1), "0 0 0");
  EXPECT_EQ(RowText(*passed, 2), "1 0 0");
  // Every kernel: row r of the layer table is row n - 1 - r on screen; only
  // 左 and 右 read the same both ways.
  int same = 0;
  for (int d = 0; d < 9; ++d)
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= s; ++t) {
        if (d == 4) continue;
        const Kernel& screen = *EdgeKernel(d, s, t);
        const Kernel& layers = *EdgeKernelForLayers(d, s, t);
        ASSERT_EQ(layers.side, screen.side);
        EXPECT_EQ(layers.divisor, 1);
        for (int r = 0; r < screen.side; ++r) EXPECT_EQ(RowText(layers, r), RowText(screen, screen.side - 1 - r));
        if (layers.cells == screen.cells) {
          ++same;
          EXPECT_TRUE(d == 3 || d == 5) << d << " " << s << " " << t;
        }
      }
  EXPECT_EQ(same, 2 * 15);
}

TEST(EdgeKernels, OneHundredTwentyKernelsFollowTheRule) {
  // The named corner or edge middle of each direction on an n x n square.
  auto edgeCell = [](int d, int n) {
    const int s = n / 2;
    const Cell cells[9] = {{0, 0},     {0, s},     {0, n - 1}, {s, 0},        {s, s},
                           {s, n - 1}, {n - 1, 0}, {n - 1, s}, {n - 1, n - 1}};
    return cells[d];
  };
  int count = 0;
  for (int d = 0; d < 9; ++d)
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= s; ++t) {
        const Kernel* k = EdgeKernel(d, s, t);
        if (d == 4) {
          EXPECT_EQ(k, nullptr);
          continue;
        }
        ASSERT_NE(k, nullptr) << d << " " << s << " " << t;
        ++count;
        const int n = k->side;
        int plus = 0, minus = 0, sum = 0;
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) {
            const int v = At(*k, r, c);
            sum += v;
            plus += v == 1;
            minus += v == -1;
            EXPECT_TRUE(v == 0 || v == 1 || v == -1);
            // Each -1 is the point reflection of a +1.
            if (v == 1) {
              EXPECT_EQ(At(*k, n - 1 - r, n - 1 - c), -1);
            }
          }
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(plus, t);
        EXPECT_EQ(minus, t);
        EXPECT_EQ(At(*k, s, s), 0) << "the centre";
        // The run starts at the named edge.
        const Cell start = edgeCell(d, n);
        EXPECT_EQ(At(*k, start.row, start.column), 1) << d << " " << s << " " << t;
        // With t = s the run reaches the cell next to the centre.
        if (t == s) {
          const Cell next = {s + (start.row - s) / s, s + (start.column - s) / s};
          EXPECT_EQ(At(*k, next.row, next.column), 1) << d << " " << s;
        }
      }
  EXPECT_EQ(count, 120);
}

TEST(EdgeKernels, NoKernelOutsideTheRanges) {
  struct Case {
    int d, s, t;
  };
  const Case none[] = {{4, 3, 2}, {-1, 3, 2}, {9, 3, 2}, {0, 0, 0}, {0, 0, 1},  {0, 6, 1},
                       {0, 1, 2}, {0, 3, 0},  {0, 3, 4}, {8, 5, 6}, {2, -1, -1}};
  for (const Case& c : none) {
    EXPECT_FALSE(EdgeKernelExists(c.d, c.s, c.t)) << c.d << " " << c.s << " " << c.t;
    EXPECT_EQ(EdgeKernel(c.d, c.s, c.t), nullptr);
    EXPECT_EQ(EdgeKernelForLayers(c.d, c.s, c.t), nullptr);
  }
  EXPECT_TRUE(EdgeKernelExists(8, 5, 5));
  EXPECT_TRUE(EdgeKernelExists(0, 1, 1));
}

TEST(EdgeKernels, OnTheLayersTheNamedSideIsTheScreenSide) {
  // A bright pixel at (4, buffer row 4), grey around it. On screen the pixel
  // to its lower right is (5, buffer row 3): its upper-left neighbour is the
  // bright one, so 左上 1/1 lights it by the difference; the pixel to the
  // upper left of the bright one sees it as its lower-right neighbour and
  // stays black; so do flat places.
  auto img = MakeImage(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Bgr{200, 200, 200} : Bgr{50, 50, 50}; });
  const Kernel& k = *EdgeKernelForLayers(0, 1, 1);
  img->Convolve(k.data(), k.side, k.divisor);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 5, 3), (Bgr{150, 150, 150}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 3, 5), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 7, 7), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 4, 4), (Bgr{0, 0, 0}));
}
