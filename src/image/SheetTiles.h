#pragma once
// The tiles of the poster sheets, loaded and resampled as the render pastes
// them. A loader keeps its memory from one tile to the next (the file, the
// decoded picture, the resampling's rows), so that a thread loading tile
// after tile touches no fresh page once the largest tile has passed, and
// resamples straight from the decoded picture.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "image/Resampling.h"
#include "image/RkImage.h"
#include "platform/core/IK5.h"

namespace poster {

class SheetTileLoader {
 public:
  // How a load is counted: what its file's header said when it was read
  // ahead, and what is asked, with the bytes the load is found to need
  // beyond what the loader kept when the load began, before it takes memory
  // beyond what was counted (as the file is opened, then once the decoder
  // has read the picture's header). False ends the load.
  struct Charge {
    platform::PictureHeader expected;
    std::function<bool(std::size_t need)> more;
  };

  // The tile file at path as the render's scratch image holds it after the
  // tile's cell: loaded and resampled to tileWidth x tileHeight (block
  // averages when the tile is larger both ways, bilinear otherwise), with
  // no background. Null when there is no path, the file cannot be loaded,
  // the charge refuses it, or the checkpoint (passed as the file is read,
  // decoded and resampled) stops it before the tile is done; an error of
  // the checkpoint's idle work is raised, and std::bad_alloc when memory
  // for the load cannot be had. memory, when given, becomes the tile's
  // record (at least its bytes).
  std::unique_ptr<CRkImage> Load(const std::string& path, int tileWidth, int tileHeight, LayerBuffer memory = nullptr,
                                 platform::Checkpoint* checkpoint = nullptr, const Charge* charge = nullptr);
  // Whether the last load ended because its charge refused it, and then
  // what the file was found to hold.
  bool Refused() const { return refused_; }
  const platform::PictureHeader& Found() const { return found_; }
  // The bytes it keeps between tiles.
  std::size_t Held() const { return reader_.Held() + rows_.Bytes(); }
  // Gives them back, for a load that ran out of memory to try again.
  void Release();
  // What loading a file of this header into a tile of this width adds to
  // what it keeps, with what the decoder holds on the way; Fresh: into a
  // loader that keeps nothing yet.
  std::size_t GrowthFor(const platform::PictureHeader& header, int tileWidth) const;
  static std::size_t FreshBytes(const platform::PictureHeader& header, int tileWidth);

 private:
  // What the loader keeps, part by part.
  struct Kept {
    std::size_t file = 0, rows = 0, decoder = 0, resampling = 0;
  };
  Kept Now() const;
  static std::size_t Growth(const Kept& kept, const platform::PictureHeader& header, int tileWidth);

  platform::PictureReader reader_;
  resample::BilinearRows rows_;
  bool refused_ = false;
  platform::PictureHeader found_;
};

// One tile loaded as SheetTileLoader::Load loads it, keeping nothing.
std::unique_ptr<CRkImage> LoadSheetTile(const std::string& path, int tileWidth, int tileHeight);

}  // namespace poster
