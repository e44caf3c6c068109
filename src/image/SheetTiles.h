#pragma once
// The tiles of the poster sheets, loaded and resampled as the render pastes
// them. A loader keeps its memory from one tile to the next (the file, the
// decoded picture, the resampling's rows), so that a thread loading tile
// after tile touches no fresh page once the largest tile has passed, and
// resamples straight from the decoded picture.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "image/Resampling.h"
#include "image/RkImage.h"
#include "platform/core/IK5.h"

namespace poster {

class SheetTileLoader {
 public:
  // The tile file at path as the render's scratch image holds it after the
  // tile's cell: loaded and resampled to tileWidth x tileHeight (block
  // averages when the tile is larger both ways, bilinear otherwise), with
  // no background. Null when there is no path, the file cannot be loaded,
  // or stop is set before the tile is done. memory, when given, becomes the
  // tile's record (at least its bytes).
  std::unique_ptr<CRkImage> Load(const std::string& path, int tileWidth, int tileHeight, LayerBuffer memory = nullptr,
                                 const std::atomic<bool>* stop = nullptr);
  // The bytes it keeps between tiles.
  std::size_t Held() const { return reader_.Held() + rows_.Bytes(); }
  // What loading a file of this header into a tile of this width adds to
  // what it keeps, with what the decoder holds on the way; Fresh: into a
  // loader that keeps nothing yet.
  std::size_t GrowthFor(const platform::PictureHeader& header, int tileWidth) const;
  static std::size_t FreshBytes(const platform::PictureHeader& header, int tileWidth);

 private:
  platform::PictureReader reader_;
  resample::BilinearRows rows_;
};

// One tile loaded as SheetTileLoader::Load loads it, keeping nothing.
std::unique_ptr<CRkImage> LoadSheetTile(const std::string& path, int tileWidth, int tileHeight);

}  // namespace poster
