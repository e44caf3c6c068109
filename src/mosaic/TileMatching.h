#pragma once
// Choosing a tile for a cell. The colour choice measures a weighted distance
// from the cell's colour to every enabled tile, narrows the tiles down with an
// iterative threshold, collects up to N of the near ones and draws one of them
// with the program's random generator (two draws per pick), so neighbouring
// cells of one colour get different tiles. The list-order choices spread the
// enabled tiles over the cells or repeat them. Free of Qt.
#include <cstddef>
#include <vector>

namespace mosaic {

// The tile statistics a colour pick compares with: (red, green, blue) or
// (hue, chroma, luma), one entry per tile.
struct TileMeasures {
  const std::vector<double>& a;
  const std::vector<double>& b;
  const std::vector<double>& c;
};

// One distance per tile (as many as a holds): 255 for a disabled tile, else
// 0.01 x (w3 |C - Ci| + w2 |B - Bi| + w1 |A - Ai|), summed in that order and
// capped at 255.
void ComputeDistances(const TileMeasures& tiles, const std::vector<int>& enabled, double A, double B, double C,
                      int w1, int w2, int w3, std::vector<double>& out);

// The threshold below which the candidates are collected.
double CollectionThreshold(const std::vector<double>& distances, int n);

// Collects up to n tiles below the threshold onto the end of candidates
// (scanning down or up by the first draw) and returns the entry drawn from
// the end of the whole vector by the second draw. When that entry does not
// exist the draw is taken among the entries that do; when there are none, or
// the entry is a tile disabled since it was collected, the enabled tile of
// the smallest distance (lowest index on ties) is returned; -1 when no tile
// is enabled. n below 1 counts as 1.
int PickFromDistances(const std::vector<double>& distances, const std::vector<int>& enabled, int n,
                      std::vector<int>& candidates);

// The target-th enabled tile for cell counter k, target = trunc(enabledCount
// / cells x k); when there is none, the last index of the list if target lies
// beyond it, else -1.
int TileIndexSpread(long long k, int enabledCount, int columns, int rows, const std::vector<int>& enabled,
                    std::size_t tileCount);

// The spread choice of one cell: TileIndexSpread at counter, counter + 1, ...
// until one names a tile, the counter left past that call. Gives the same
// tile and counter as calling one by one, but steps over a run of counters
// that can name no tile at once. -1 when no counter ever names a tile.
int NextTileBySpread(long long& counter, int enabledCount, int columns, int rows, const std::vector<int>& enabled,
                     std::size_t tileCount);

// The first enabled tile at or after cursor, wrapping round the list; cursor
// moves past it (to 0 after the last tile). -1, cursor unchanged, when no tile
// is enabled.
int NextEnabledInListOrder(int& cursor, const std::vector<int>& enabled, std::size_t tileCount);

}  // namespace mosaic
