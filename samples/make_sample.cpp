// lumarc-sample: writes the sample photomosaic and its tile folder.
//   lumarc-sample FOLDER [COLUMNS ROWS TILE_W TILE_H CELL_W CELL_H]
#include <cstdio>
#include <cstdlib>

#include "SampleMosaic.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 8) {
    std::fprintf(stderr, "usage: %s FOLDER [COLUMNS ROWS TILE_W TILE_H CELL_W CELL_H]\n", argv[0]);
    return 2;
  }
  sample::Layout layout;
  if (argc == 8) {
    int* fields[] = {&layout.columns,    &layout.rows,      &layout.tileWidth,
                     &layout.tileHeight, &layout.cellWidth, &layout.cellHeight};
    for (int i = 0; i < 6; ++i) *fields[i] = std::atoi(argv[2 + i]);
  }
  if (!sample::WriteSampleMosaic(argv[1], layout)) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
    return 1;
  }
  std::printf("%s/mosaic.jpg (%d x %d) and %d x %d tiles in %s/tiles\n", argv[1], layout.columns * layout.cellWidth,
              layout.rows * layout.cellHeight, layout.columns, layout.rows, argv[1]);
  return 0;
}
