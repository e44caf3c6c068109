#include "mosaic/TileMatching.h"

#include <cmath>

#include "platform/core/Clamp.h"
#include "platform/core/Random.h"

namespace mosaic {
namespace {

bool IsEnabled(const std::vector<int>& enabled, std::size_t i) { return i < enabled.size() && enabled[i] != 0; }

// The enabled tile of the smallest distance, the lowest index on ties.
int NearestEnabled(const std::vector<double>& distances, const std::vector<int>& enabled) {
  int best = -1;
  for (std::size_t i = 0; i < distances.size(); ++i) {
    if (!IsEnabled(enabled, i)) continue;
    if (best < 0 || distances[i] < distances[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
  }
  return best;
}

// The search ends in a few steps on any real distances; this bound only
// keeps a pathological sequence of thresholds from running on for ever.
constexpr int kMaxThresholdSteps = 1000;

}  // namespace

void ComputeDistances(const TileMeasures& tiles, const std::vector<int>& enabled, double A, double B, double C,
                      int w1, int w2, int w3, std::vector<double>& out) {
  out.clear();
  const std::size_t count = tiles.a.size();
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsEnabled(enabled, i) || i >= tiles.b.size() || i >= tiles.c.size()) {
      out.push_back(255);
      continue;
    }
    double d = 0.01 * (w3 * std::fabs(C - tiles.c[i]) + w2 * std::fabs(B - tiles.b[i]) + w1 * std::fabs(A - tiles.a[i]));
    if (d > 255) d = 255;
    out.push_back(d);
  }
}

double CollectionThreshold(const std::vector<double>& distances, int n) {
  double threshold = 255, kept = 255, carry = 0;
  long long previous = 0;
  for (int step = 0; step < kMaxThresholdSteps; ++step) {
    // Strictly below: a distance of 255 (disabled or capped) never counts.
    long long count = 0;
    double sum = 0;
    for (double d : distances) {
      if (d < threshold) {
        ++count;
        sum += d;
      }
    }
    if (count <= n || count == previous) break;
    // The carry is not reset: each new threshold is (previous one + sum) / count.
    carry = (carry + sum) / static_cast<double>(count);
    kept = threshold;
    threshold = carry;
    previous = count;
  }
  return kept;
}

int PickFromDistances(const std::vector<double>& distances, const std::vector<int>& enabled, int n,
                      std::vector<int>& candidates) {
  if (n < 1) n = 1;
  const double limit = CollectionThreshold(distances, n);

  // Collection: scan down for an even draw, up for an odd one.
  const int direction = platform::Random() % 2;
  const long long count = static_cast<long long>(distances.size());
  int appended = 0;
  for (long long s = 0; s < count && appended < n; ++s) {
    const long long i = direction == 0 ? count - 1 - s : s;
    if (distances[static_cast<std::size_t>(i)] < limit) {
      candidates.push_back(static_cast<int>(i));
      ++appended;
    }
  }

  // Pick from the end of the whole run's candidates.
  const int draw = platform::Random();
  const long long size = static_cast<long long>(candidates.size());
  if (size == 0) return NearestEnabled(distances, enabled);
  long long position = size - 1 - draw % n;
  if (position < 0) position = size - 1 - draw % size;
  const int tile = candidates[static_cast<std::size_t>(position)];
  if (!IsEnabled(enabled, static_cast<std::size_t>(tile))) return NearestEnabled(distances, enabled);
  return tile;
}

namespace {

// trunc(enabled / cells x k): the division and the product in floating point,
// in that order.
long long SpreadTarget(long long k, int enabledCount, int columns, int rows) {
  const double cells = static_cast<double>(columns) * static_cast<double>(rows);
  return TruncToInt(static_cast<double>(enabledCount) / cells * static_cast<double>(k));
}

}  // namespace

int TileIndexSpread(long long k, int enabledCount, int columns, int rows, const std::vector<int>& enabled,
                    std::size_t tileCount) {
  const long long target = SpreadTarget(k, enabledCount, columns, rows);
  int seen = 0;
  for (std::size_t i = 0; i < tileCount; ++i) {
    if (!IsEnabled(enabled, i)) continue;
    if (seen == target) return static_cast<int>(i);
    ++seen;
  }
  if (tileCount == 0) return -1;
  const long long last = static_cast<long long>(tileCount) - 1;
  return target > last ? static_cast<int>(last) : -1;
}

int NextTileBySpread(long long& counter, int enabledCount, int columns, int rows, const std::vector<int>& enabled,
                     std::size_t tileCount) {
  if (tileCount == 0) return -1;
  const long long last = static_cast<long long>(tileCount) - 1;
  const int t = TileIndexSpread(counter, enabledCount, columns, rows, enabled, tileCount);
  ++counter;
  if (t != -1) return t;
  // The target never falls, and below the list's end it names no enabled
  // tile from here on (there are fewer than it counts): every call returns
  // -1 until the target passes the last index, where the last index comes.
  if (SpreadTarget(counter + (1LL << 40), enabledCount, columns, rows) <= last) return -1;
  long long low = counter - 1, step = 1;  // target(low) <= last
  while (SpreadTarget(low + step, enabledCount, columns, rows) <= last) {
    low += step;
    step *= 2;
  }
  long long high = low + step;  // target(high) > last
  while (high - low > 1) {
    const long long mid = low + (high - low) / 2;
    if (SpreadTarget(mid, enabledCount, columns, rows) <= last) {
      low = mid;
    } else {
      high = mid;
    }
  }
  counter = high + 1;
  return static_cast<int>(last);
}

int NextEnabledInListOrder(int& cursor, const std::vector<int>& enabled, std::size_t tileCount) {
  if (tileCount == 0) return -1;
  const std::size_t start = cursor >= 0 && static_cast<std::size_t>(cursor) < tileCount ? static_cast<std::size_t>(cursor) : 0;
  for (std::size_t s = 0; s < tileCount; ++s) {
    const std::size_t i = (start + s) % tileCount;
    if (!IsEnabled(enabled, i)) continue;
    cursor = i + 1 >= tileCount ? 0 : static_cast<int>(i + 1);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace mosaic
