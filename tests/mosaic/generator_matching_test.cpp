// Tile matching: distances, the threshold search, the collection and the
// random pick, the spread over the list and the list order.
#include <gtest/gtest.h>

#include "mosaic/TileMatching.h"
#include "platform/core/Random.h"

using mosaic::PickFromDistances;

namespace {

// Draws of the program's generator: seed 0 gives 38, 7719, ...; seed 1 gives
// 41, 18467, ... (state x 214013 + 2531011, bits 16 to 30).
constexpr unsigned kSeedScanDown = 0;  // first draw 38: even
constexpr unsigned kSeedScanUp = 1;    // first draw 41: odd

const std::vector<int> kAllEnabled4{1, 1, 1, 1};

}  // namespace

TEST(GeneratorMatching, FourDistancesWithOneCandidate) {
  const std::vector<double> d{10, 50, 100, 200};
  // 4 below 255 (sum 360): threshold 90; 2 below 90 (sum 60): carry 75; 2
  // below 75 again: stop, collecting below 90.
  EXPECT_EQ(mosaic::CollectionThreshold(d, 1), 90);
  struct Case {
    unsigned seed;
    int tile;
  };
  for (const Case& c : {Case{kSeedScanUp, 0}, Case{kSeedScanDown, 1}}) {
    std::vector<int> candidates;
    platform::SeedRandom(c.seed);
    EXPECT_EQ(PickFromDistances(d, kAllEnabled4, 1, candidates), c.tile) << "seed " << c.seed;
    EXPECT_EQ(candidates, std::vector<int>{c.tile});
  }
}

TEST(GeneratorMatching, FourDistancesWithTwoCandidates) {
  const std::vector<double> d{10, 50, 100, 200};
  EXPECT_EQ(mosaic::CollectionThreshold(d, 2), 255) << "2 below 90 is not above N";
  // Seed 1: 41 scans up, 18467 % 2 = 1 takes the entry before the last.
  std::vector<int> candidates;
  platform::SeedRandom(kSeedScanUp);
  EXPECT_EQ(PickFromDistances(d, kAllEnabled4, 2, candidates), 0);
  EXPECT_EQ(candidates, (std::vector<int>{0, 1}));
  // Seed 0: 38 scans down, 7719 % 2 = 1.
  candidates.clear();
  platform::SeedRandom(kSeedScanDown);
  EXPECT_EQ(PickFromDistances(d, kAllEnabled4, 2, candidates), 3);
  EXPECT_EQ(candidates, (std::vector<int>{3, 2}));
}

TEST(GeneratorMatching, DistancesWeighTheThreeMeasuresAndCapAt255) {
  const std::vector<double> a{10, 10, 10, 179, 0}, b{20, 20, 20, 0, 0}, c{30, 30, 30, 0, 0};
  std::vector<double> d;
  // Cell (20, 20, 20): |10|, |0|, |10| weighted 100, 50, 20.
  mosaic::ComputeDistances({a, b, c}, {1, 0, 1, 1, 1}, 20, 20, 20, 100, 50, 20, d);
  ASSERT_EQ(d.size(), 5u);
  EXPECT_DOUBLE_EQ(d[0], 0.01 * (20 * 10 + 50 * 0 + 100 * 10));
  EXPECT_EQ(d[1], 255) << "a disabled tile";
  EXPECT_EQ(d[4], 0.01 * (20 * 20 + 50 * 20 + 100 * 20));
  // A hue of 179 against -179 differs by 358, not 2: capped.
  mosaic::ComputeDistances({a, b, c}, {1, 1, 1, 1, 1}, -179, 0, 0, 100, 0, 0, d);
  EXPECT_EQ(d[3], 255);
  // One measure alone.
  mosaic::ComputeDistances({a, b, c}, {1, 1, 1, 1, 1}, 0, 0, 33, 0, 0, 100, d);
  EXPECT_DOUBLE_EQ(d[0], 3);
  EXPECT_DOUBLE_EQ(d[4], 33);
}

TEST(GeneratorMatching, AllWeightsZeroTakeTheFirstOrLastNEnabledTiles) {
  std::vector<double> d;
  const std::vector<double> m{1, 2, 3, 4, 5, 6};
  const std::vector<int> enabled{1, 0, 1, 1, 1, 1};
  mosaic::ComputeDistances({m, m, m}, enabled, 100, 100, 100, 0, 0, 0, d);
  std::vector<int> candidates;
  platform::SeedRandom(kSeedScanUp);
  PickFromDistances(d, enabled, 3, candidates);
  EXPECT_EQ(candidates, (std::vector<int>{0, 2, 3}));
  candidates.clear();
  platform::SeedRandom(kSeedScanDown);
  PickFromDistances(d, enabled, 3, candidates);
  EXPECT_EQ(candidates, (std::vector<int>{5, 4, 3}));
}

TEST(GeneratorMatching, EachPickDrawsTwiceWhateverItFinds) {
  struct Case {
    std::string what;
    std::vector<double> d;
    std::vector<int> enabled;
    std::vector<int> earlier;
    int n;
  };
  const Case cases[] = {
      {"usual", {10, 50, 100, 200}, {1, 1, 1, 1}, {}, 1},
      {"nothing below 255", {255, 255}, {1, 1}, {}, 3},
      {"nothing enabled", {255, 255}, {0, 0}, {}, 1},
      {"fewer collected than N", {10, 255, 255}, {1, 1, 1}, {}, 5},
      {"N of 0", {10, 20}, {1, 1}, {}, 0},
  };
  for (const Case& c : cases) {
    platform::SeedRandom(7);
    platform::Random();
    platform::Random();
    const auto afterTwo = platform::RandomState();
    platform::SeedRandom(7);
    std::vector<int> candidates = c.earlier;
    PickFromDistances(c.d, c.enabled, c.n, candidates);
    EXPECT_EQ(platform::RandomState(), afterTwo) << c.what;
  }
}

TEST(GeneratorMatching, AShortCandidateListDrawsAmongItsEntries) {
  // N = 5 with one tile below the threshold: positions size - 1 - q with q up
  // to 4 do not exist; the second draw picks among what does.
  const std::vector<double> d{255, 40, 255};
  const std::vector<int> enabled{1, 1, 1};
  std::vector<int> candidates{0, 2};  // from earlier cells
  platform::SeedRandom(kSeedScanUp);  // 18467 % 5 = 2 exists: position 3 - 1 - 2 = 0
  EXPECT_EQ(PickFromDistances(d, enabled, 5, candidates), 0);
  EXPECT_EQ(candidates, (std::vector<int>{0, 2, 1}));
  candidates = {};
  platform::SeedRandom(kSeedScanUp);  // 18467 % 5 = 2 > 0: position 0 - 18467 % 1 = 0
  EXPECT_EQ(PickFromDistances(d, enabled, 5, candidates), 1);
  candidates = {2};
  platform::SeedRandom(kSeedScanDown);  // 7719 % 5 = 4 does not exist; 7719 % 2 = 1: position 0
  EXPECT_EQ(PickFromDistances(d, enabled, 5, candidates), 2);
}

TEST(GeneratorMatching, WithNoCandidateTheNearestEnabledTileIsTaken) {
  // Every enabled tile capped at 255: nothing is collected.
  std::vector<int> candidates;
  platform::SeedRandom(0);
  EXPECT_EQ(PickFromDistances({255, 255, 255}, {0, 1, 1}, 2, candidates), 1);
  EXPECT_TRUE(candidates.empty());
  EXPECT_EQ(PickFromDistances({255, 255}, {0, 0}, 2, candidates), -1) << "no enabled tile";
  // An earlier cell's candidate disabled since (its load failed) is not
  // taken again.
  candidates = {2};
  platform::SeedRandom(0);
  EXPECT_EQ(PickFromDistances({255, 255, 255}, {1, 1, 0}, 1, candidates), 0);
}

TEST(GeneratorMatching, SpreadsTenTilesOverTwentyCells) {
  // 12 tiles, 3 and 7 disabled, a 4 x 5 grid: targets trunc(0.5 k).
  std::vector<int> enabled(12, 1);
  enabled[3] = enabled[7] = 0;
  const int expected[] = {0, 0, 1, 1, 2, 2, 4, 4, 5, 5, 6, 6, 8, 8, 9, 9, 10, 10, 11, 11};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(mosaic::TileIndexSpread(k, 10, 4, 5, enabled, 12), expected[k]) << k;
  // Past the enabled tiles: -1 up to the last index, then the last index
  // (enabled or not).
  enabled[11] = 0;
  EXPECT_EQ(mosaic::TileIndexSpread(18, 10, 4, 5, enabled, 12), -1);  // target 9, 9 enabled
  EXPECT_EQ(mosaic::TileIndexSpread(24, 10, 4, 5, enabled, 12), 11);  // target 12 > 11
  EXPECT_EQ(mosaic::TileIndexSpread(0, 0, 4, 5, {}, 0), -1);
}

TEST(GeneratorMatching, SpreadSkipsCountersThatNameNoTileAsCallingOneByOne) {
  // Against calling TileIndexSpread counter by counter.
  struct Case {
    int enabledAtStart, columns, rows;
    std::vector<int> enabled;
    long long counter;
  };
  const Case cases[] = {
      {4, 10, 10, {1, 0, 0, 0, 1, 0}, 0},
      {4, 10, 10, {1, 0, 0, 0, 1, 0}, 60},
      {2, 300, 300, {0, 0, 0, 0, 0, 0, 0, 1}, 5},
      {6, 7, 3, {1, 1, 1, 1, 1, 1}, 20},
      {3, 1000, 1000, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    long long slow = c.counter;
    int expected = -1;
    do {
      expected = mosaic::TileIndexSpread(slow, c.enabledAtStart, c.columns, c.rows, c.enabled, c.enabled.size());
      ++slow;
    } while (expected == -1);
    long long fast = c.counter;
    EXPECT_EQ(mosaic::NextTileBySpread(fast, c.enabledAtStart, c.columns, c.rows, c.enabled, c.enabled.size()),
              expected);
    EXPECT_EQ(fast, slow);
  }
  long long counter = 0;
  EXPECT_EQ(mosaic::NextTileBySpread(counter, 0, 2, 2, {0, 0}, 2), -1) << "no counter ever names a tile";
  EXPECT_EQ(mosaic::NextTileBySpread(counter, 3, 2, 2, {}, 0), -1) << "empty list";
}

TEST(GeneratorMatching, ListOrderRepeatsTheEnabledTiles) {
  const std::vector<int> enabled{1, 1, 0, 1, 1};
  int cursor = 0;
  std::vector<int> got;
  for (int i = 0; i < 7; ++i) got.push_back(mosaic::NextEnabledInListOrder(cursor, enabled, 5));
  EXPECT_EQ(got, (std::vector<int>{0, 1, 3, 4, 0, 1, 3}));
  EXPECT_EQ(cursor, 4);
  cursor = 3;
  EXPECT_EQ(mosaic::NextEnabledInListOrder(cursor, {0, 0, 0, 0}, 4), -1);
  EXPECT_EQ(cursor, 3);
}
