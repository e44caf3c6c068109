#include "platform/core/Region.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// floor(a / b) for b > 0.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

const std::vector<PolygonRegion::Span> kNoSpans;

}  // namespace

PolygonRegion::PolygonRegion(const std::vector<POINT>& vertices) {
  Build(vertices.data(), static_cast<int>(vertices.size()));
}

PolygonRegion::PolygonRegion(const POINT* vertices, int count) { Build(vertices, count); }

void PolygonRegion::Reset(const POINT* vertices, int count) { Build(vertices, count); }

void PolygonRegion::Build(const POINT* v, int n) {
  rowBegin_ = 0;
  rowCount_ = 0;
  firstRow_ = 0;
  bounds_ = RECT{};
  if (n < 3) return;
  int ymin = INT_MAX, ymax = INT_MIN;
  for (int i = 0; i < n; ++i) {
    ymin = std::min(ymin, v[i].y);
    ymax = std::max(ymax, v[i].y);
  }
  if (ymin >= ymax) return;
  const size_t height = static_cast<size_t>(ymax - ymin);
  if (rows_.size() < height) rows_.resize(height);
  for (size_t r = 0; r < height; ++r) rows_[r].clear();

  // For each row y and each edge crossing the line y + e, the first column c
  // whose point (c + e, y + e) is not left of the edge. A pixel x is inside when
  // an odd number of edges have x < c, so sorted c values pair up into spans.
  std::vector<long long>& cuts = cuts_;
  for (int y = ymin; y < ymax; ++y) {
    cuts.clear();
    for (int i = 0; i < n; ++i) {
      POINT a = v[i];
      POINT b = v[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);  // a below b; dy > 0
      if (y < a.y || y >= b.y) continue;
      const long long dy = static_cast<long long>(b.y) - a.y;
      const long long dx = static_cast<long long>(b.x) - a.x;
      // Crossing at y is X = num / dy; at y + e it moves by e * dx / dy, while
      // the point moves by e. The edge is right of the point at column x when
      // X > x, or X == x and dx > dy.
      const long long num = static_cast<long long>(a.x) * dy + (static_cast<long long>(y) - a.y) * dx;
      long long c = FloorDiv(num, dy);
      if (c * dy != num) {
        ++c;  // ceil of a non-integral crossing
      } else if (dx > dy) {
        ++c;
      }
      cuts.push_back(c);
    }
    std::sort(cuts.begin(), cuts.end());
    auto& spans = rows_[static_cast<size_t>(y - ymin)];
    for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
      if (cuts[k] < cuts[k + 1]) {
        spans.push_back(Span{static_cast<int>(cuts[k]), static_cast<int>(cuts[k + 1])});
      }
    }
  }

  // Leave out empty rows at both ends and compute the bounds.
  size_t first = 0;
  while (first < height && rows_[first].empty()) ++first;
  size_t last = height;
  while (last > first && rows_[last - 1].empty()) --last;
  if (first == last) return;
  firstRow_ = first;
  rowBegin_ = ymin + static_cast<int>(first);
  rowCount_ = static_cast<int>(last - first);
  int xmin = INT_MAX, xmax = INT_MIN;
  for (size_t r = first; r < last; ++r) {
    for (const auto& s : rows_[r]) {
      xmin = std::min(xmin, s.x0);
      xmax = std::max(xmax, s.x1);
    }
  }
  bounds_ = RECT{xmin, rowBegin_, xmax, RowEnd()};
}

const std::vector<PolygonRegion::Span>& PolygonRegion::SpansOfRow(int y) const {
  if (y < rowBegin_ || y >= RowEnd()) return kNoSpans;
  return rows_[firstRow_ + static_cast<size_t>(y - rowBegin_)];
}

bool PolygonRegion::Contains(int x, int y) const {
  for (const Span& s : SpansOfRow(y)) {
    if (x < s.x0) return false;
    if (x < s.x1) return true;
  }
  return false;
}

}  // namespace platform
