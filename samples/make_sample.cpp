// lumarc-sample: writes the sample photomosaic and its tile folder.
//   lumarc-sample [--textured] [--progressive] [--quality Q] FOLDER
//                 [COLUMNS ROWS TILE_W TILE_H CELL_W CELL_H]
// The options make tiles as the benchmark's large jobs have them: the
// detail of photos, progressive JPEG, another quality than 100.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SampleMosaic.h"

int main(int argc, char** argv) {
  sample::Layout layout;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--textured") == 0) layout.textured = true;
    else if (std::strcmp(argv[i], "--progressive") == 0) layout.progressive = true;
    else if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) layout.quality = std::atoi(argv[++i]);
    else args.push_back(argv[i]);
  }
  if (args.size() != 1 && args.size() != 7) {
    std::fprintf(stderr,
                 "usage: %s [--textured] [--progressive] [--quality Q] FOLDER "
                 "[COLUMNS ROWS TILE_W TILE_H CELL_W CELL_H]\n",
                 argv[0]);
    return 2;
  }
  if (args.size() == 7) {
    int* fields[] = {&layout.columns,    &layout.rows,      &layout.tileWidth,
                     &layout.tileHeight, &layout.cellWidth, &layout.cellHeight};
    for (int i = 0; i < 6; ++i) *fields[i] = std::atoi(args[1 + static_cast<size_t>(i)]);
  }
  if (!sample::WriteSampleMosaic(args[0], layout)) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], args[0]);
    return 1;
  }
  std::printf("%s/mosaic.jpg (%d x %d) and %d x %d tiles in %s/tiles\n", args[0], layout.columns * layout.cellWidth,
              layout.rows * layout.cellHeight, layout.columns, layout.rows, args[0]);
  return 0;
}
