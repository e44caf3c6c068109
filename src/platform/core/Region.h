#pragma once
// Polygon regions in place of the window system's alternate-fill polygon
// regions. Pixel (x, y) belongs to the region when the point (x + e, y + e),
// e infinitely small and positive, lies inside the polygon under the even-odd
// rule. Everything is exact integer arithmetic, so two polygons that share an
// edge never both claim, nor both miss, a pixel along it.
#include <cstddef>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

class PolygonRegion {
 public:
  struct Span {
    int x0;  // first pixel inside
    int x1;  // one past the last pixel inside
  };

  PolygonRegion() = default;
  explicit PolygonRegion(const std::vector<POINT>& vertices);
  PolygonRegion(const POINT* vertices, int count);
  // Makes this the region of another polygon, reusing the memory of the
  // previous one (for code that builds one region per tile of a mosaic).
  void Reset(const POINT* vertices, int count);

  bool Contains(int x, int y) const;
  bool IsEmpty() const { return rowCount_ == 0; }
  // Rows y with spans are RowBegin()..RowEnd()-1 (y as given in the vertices).
  int RowBegin() const { return rowBegin_; }
  int RowEnd() const { return rowBegin_ + rowCount_; }
  // Spans of row y in increasing x, disjoint; empty outside the rows.
  const std::vector<Span>& SpansOfRow(int y) const;
  // Smallest rectangle holding every pixel of the region (right/bottom exclusive;
  // "top" is the smallest y).
  RECT Bounds() const { return bounds_; }

 private:
  void Build(const POINT* vertices, int count);

  int rowBegin_ = 0;
  int rowCount_ = 0;
  // Spans of the rows from rowBegin_ on start at rows_[firstRow_]; the vectors
  // keep their capacity across Reset.
  std::size_t firstRow_ = 0;
  std::vector<std::vector<Span>> rows_;
  std::vector<long long> cuts_;
  RECT bounds_{};
};

}  // namespace platform
