#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/core/Region.h"

using platform::PolygonRegion;

namespace {
std::set<std::pair<int, int>> Pixels(const PolygonRegion& r, int w, int h) {
  std::set<std::pair<int, int>> out;
  for (int y = -2; y < h + 2; ++y)
    for (int x = -2; x < w + 2; ++x)
      if (r.Contains(x, y)) out.insert({x, y});
  return out;
}
}  // namespace

TEST(PolygonRegion, AxisAlignedRectangleClaimsItsCellsOnly) {
  PolygonRegion r({{1, 1}, {4, 1}, {4, 3}, {1, 3}});
  auto px = Pixels(r, 6, 6);
  EXPECT_EQ(px.size(), 6u);  // columns 1..3, rows 1..2
  EXPECT_TRUE(r.Contains(1, 1));
  EXPECT_TRUE(r.Contains(3, 2));
  EXPECT_FALSE(r.Contains(4, 2));
  EXPECT_FALSE(r.Contains(1, 3));
  EXPECT_EQ(r.Bounds(), (RECT{1, 1, 4, 3}));
}

TEST(PolygonRegion, VertexOrderDoesNotMatter) {
  PolygonRegion a({{0, 0}, {5, 0}, {2, 4}});
  PolygonRegion b({{2, 4}, {5, 0}, {0, 0}});
  EXPECT_EQ(Pixels(a, 6, 6), Pixels(b, 6, 6));
}

TEST(PolygonRegion, DegeneratePolygonsAreEmpty) {
  EXPECT_TRUE(PolygonRegion(std::vector<POINT>{{0, 0}, {5, 5}}).IsEmpty());
  EXPECT_TRUE(PolygonRegion({{0, 2}, {5, 2}, {9, 2}}).IsEmpty());
  EXPECT_TRUE(PolygonRegion({{3, 0}, {3, 5}, {3, 9}}).IsEmpty());
}

TEST(PolygonRegion, SelfIntersectingUsesEvenOdd) {
  // A five-pointed star: its centre is covered twice and so lies outside.
  PolygonRegion star({{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}});
  EXPECT_FALSE(star.Contains(10, 10));
  EXPECT_TRUE(star.Contains(10, 3));
}

// Polygons that tile a square share edges; every pixel must belong to exactly
// one of them, whatever the slope of the shared edges (including 45 degrees).
TEST(PolygonRegion, SharedEdgesBelongToExactlyOnePolygon) {
  const std::vector<std::vector<POINT>> cases[] = {
      // Two triangles split along the 45-degree diagonal.
      {{{0, 0}, {8, 0}, {8, 8}}, {{0, 0}, {8, 8}, {0, 8}}},
      // Split along the other diagonal.
      {{{0, 8}, {8, 0}, {8, 8}}, {{0, 0}, {8, 0}, {0, 8}}},
      // A fan of shallow and steep slices around an inner point.
      {{{0, 0}, {8, 0}, {3, 5}}, {{8, 0}, {8, 8}, {3, 5}}, {{8, 8}, {0, 8}, {3, 5}}, {{0, 8}, {0, 0}, {3, 5}}},
  };
  for (const auto& polys : cases) {
    std::vector<PolygonRegion> regions;
    for (const auto& p : polys) regions.emplace_back(p);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        int claims = 0;
        for (const auto& r : regions) claims += r.Contains(x, y) ? 1 : 0;
        EXPECT_EQ(claims, 1) << "pixel " << x << "," << y;
      }
    }
  }
}

// Reset reuses the region's memory; the result must be that of a fresh region,
// also after a larger polygon, a degenerate one and an empty one.
TEST(PolygonRegion, ResetGivesTheRegionOfTheNewPolygon) {
  const std::vector<std::vector<POINT>> polys = {
      {{0, 0}, {30, 2}, {12, 25}},
      {{3, 1}, {9, 1}, {9, 4}, {3, 4}},
      {{0, 2}, {5, 2}, {9, 2}},
      {{1, 3}, {11, 0}, {14, 14}, {5, 17}},
      {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}},
  };
  PolygonRegion reused;
  for (const auto& p : polys) {
    reused.Reset(p.data(), static_cast<int>(p.size()));
    const PolygonRegion fresh(p);
    EXPECT_EQ(Pixels(reused, 32, 32), Pixels(fresh, 32, 32));
    EXPECT_EQ(reused.IsEmpty(), fresh.IsEmpty());
    if (!fresh.IsEmpty()) {
      EXPECT_EQ(reused.Bounds(), fresh.Bounds());
      EXPECT_EQ(reused.RowBegin(), fresh.RowBegin());
      EXPECT_EQ(reused.RowEnd(), fresh.RowEnd());
    }
  }
}
