// A poster tile: its file decoded into the loader's memory and resampled from
// there straight into the tile's record. The pixels are those of loading the
// file into an image and resizing it (CRkImage::LoadFile, then ResizeAverage
// or ResizeBilinear), without the picture's two copies on the way.
#include "image/SheetTiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/DeviceContext.h"
#include "platform/core/ImageLimits.h"

namespace poster {

std::unique_ptr<CRkImage> SheetTileLoader::Load(const std::string& path, int tileWidth, int tileHeight,
                                                LayerBuffer memory, platform::Checkpoint* checkpoint,
                                                const Charge* charge) {
  refused_ = false;
  if (path.empty()) return nullptr;
  // 1. Decode, asking for what the file is found to need beyond its count.
  platform::PictureReader::Admit admit;
  if (charge) {
    admit = [this, charge, tileWidth, before = Now()](std::size_t fileBytes, const platform::PictureHeader* header) {
      platform::PictureHeader found = header ? *header : charge->expected;
      found.fileBytes = fileBytes;
      if (charge->more(Growth(before, found, tileWidth))) return true;
      refused_ = true;
      found_ = found;
      return false;
    };
  }
  // Every way out raises the error the checkpoint's idle work met: a tile
  // ended by it is no unreadable tile.
  const auto raiseIdleError = [checkpoint] {
    if (checkpoint) checkpoint->RethrowIdleError();
  };
  if (!reader_.Load(path, checkpoint, admit)) {
    raiseIdleError();
    return nullptr;
  }
  const int w0 = reader_.Width(), h0 = reader_.Height();
  auto tile = std::make_unique<CRkImage>();
  tile->bytesPerPixel = 3;
  if (!platform::SaneImageSize(tileWidth, tileHeight)) {
    // No resampling to such a size: the tile stays as loaded.
    const std::size_t bytes = CRkImage::StrideOf(w0) * static_cast<std::size_t>(h0);
    tile->recordPixels.reset(new BYTE[bytes]);
    std::memcpy(tile->recordPixels.get(), reader_.Rows(), bytes);
    tile->width = w0;
    tile->height = h0;
    return tile;
  }
  // 2. The tile's record, its row padding zeroed.
  const std::size_t bytes = CRkImage::StrideOf(tileWidth) * static_cast<std::size_t>(tileHeight);
  tile->recordPixels = memory ? std::move(memory) : LayerBuffer(new BYTE[bytes]);
  tile->width = tileWidth;
  tile->height = tileHeight;
  platform::ZeroRowPadding(tile->recordPixels.get(), tileWidth, tileHeight);
  // 3. Resample: block averages only for a reduction in both directions.
  const bool done = w0 > tileWidth && h0 > tileHeight
                        ? resample::Average(reader_.Rows(), w0, h0, tile->recordPixels.get(), tileWidth, tileHeight,
                                            checkpoint)
                        : resample::Bilinear(reader_.Rows(), w0, h0, tile->recordPixels.get(), tileWidth, tileHeight,
                                             &rows_, checkpoint);
  raiseIdleError();
  if (!done) return nullptr;
  return tile;
}

namespace {
std::size_t Beyond(std::size_t need, std::size_t have) { return need > have ? need - have : 0; }
}  // namespace

void SheetTileLoader::Release() {
  reader_.Release();
  rows_ = resample::BilinearRows{};
}

SheetTileLoader::Kept SheetTileLoader::Now() const {
  return Kept{reader_.FileCapacity(), reader_.RowsCapacity(), reader_.DecoderCapacity(), rows_.Bytes()};
}

std::size_t SheetTileLoader::Growth(const Kept& kept, const platform::PictureHeader& header, int tileWidth) {
  return Beyond(header.fileBytes, kept.file) + Beyond(header.RowsBytes(), kept.rows) +
         Beyond(header.decodeKeptBytes, kept.decoder) +
         Beyond(resample::BilinearRows::BytesFor(header.width, tileWidth), kept.resampling) + header.decodeBytes;
}

std::size_t SheetTileLoader::GrowthFor(const platform::PictureHeader& header, int tileWidth) const {
  return Growth(Now(), header, tileWidth);
}

std::size_t SheetTileLoader::FreshBytes(const platform::PictureHeader& header, int tileWidth) {
  return Growth(Kept{}, header, tileWidth);
}

std::unique_ptr<CRkImage> LoadSheetTile(const std::string& path, int tileWidth, int tileHeight) {
  SheetTileLoader loader;
  return loader.Load(path, tileWidth, tileHeight);
}

}  // namespace poster
