#pragma once
// CRkImage: the picture of the whole program. Up to four layers of equal size,
// each the body of a bottom-up 24-bit bitmap (rows from the bottom of the
// picture upwards, pixels blue, green, red, rows padded to 4 bytes):
//   recordPixels  the result that views draw and effects write
//   backPixels    the source that effects read
//   overPixels    the overlay blended over the background in composite mode
//   maskPixels    the overlay's weight 0..255 per pixel and channel
// Effects read the background and write the record; a filter command copies
// the record into the background just before and frees it afterwards.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Types.h"

namespace platform {
class CDC;
class PolygonRegion;
struct PackedBitmap;
}  // namespace platform
using platform::CDC;

using LayerBuffer = std::unique_ptr<BYTE[]>;

class CRkImage {
 public:
  CRkImage();
  CRkImage(int width, int height, BYTE red, BYTE green, BYTE blue);
  virtual ~CRkImage();
  CRkImage(const CRkImage&) = delete;
  CRkImage& operator=(const CRkImage&) = delete;

  // Bytes per row of a layer of the given width: 3 * width rounded up to 4.
  static std::size_t StrideOf(int width) {
    return (static_cast<std::size_t>(width < 0 ? 0 : width) * 24 + 31) / 8 & ~static_cast<std::size_t>(3);
  }
  std::size_t Stride() const { return StrideOf(width); }
  std::size_t LayerSize() const { return Stride() * static_cast<std::size_t>(height < 0 ? 0 : height); }
  // A new layer of this image's size, zero-filled.
  LayerBuffer NewLayer() const;
  // Creates the record zero-filled when it is absent (the first step of every
  // effect); an existing record is kept.
  void EnsureRecord();

  void ResetFields();

  bool IsBackgroundEmpty() const { return !backPixels; }
  bool IsOverEmpty() const { return !overPixels; }
  bool IsMaskEmpty() const { return !maskPixels; }

  void CopyRecordToBackground();
  void CopyBackgroundToOver();
  void CopyOverToBackground();
  void CopyOverToRecord();
  void CopyRecordToOver();
  void CopyRecordToMask();

  void FreeOver();
  void FreeBackground();
  void FreeMask();

  void FillBackground(BYTE blue, BYTE green, BYTE red);
  RECT GetImageRect() const { return RECT{0, 0, width, height}; }

  // ---- Compositing and drawing (compose_draw.cpp)
  // Record := background and overlay blended through the mask. Needs all three.
  void Compose();
  // Draw a layer scaled, its top-left corner at the target's (0, 0). The record
  // is recomposed first when the mask or overlay changed since the last draw.
  void DrawRecord(CDC* dc, float scale);
  void DrawBackground(CDC* dc, float scale);
  void DrawMask(CDC* dc, float scale);
  void DrawOver(CDC* dc, float scale);
  // Columns x0..x1-1 of buffer rows y0..y1-1 at 1:1, top-left at (0, 0); what
  // lies outside the picture shows white.
  void DrawRecordPart(CDC* dc, int x0, int y0, int x1, int y1);
  // The part of the picture under a window rectangle (y from the top) at 1:1,
  // at the same place.
  void DrawRecordRect(CDC* dc, RECT rect);

  // ---- Snapshot and row files (raw_files.cpp)
  // Snapshot file: width and height (little-endian int32), then the record's
  // rows as in memory. The readers refuse (false, image untouched) a file
  // that cannot be read, a width or height of zero, below zero or beyond the
  // size limit, and a file whose length is not what its header says.
  bool SaveRecordRaw(const std::string& path);
  bool LoadRecordRaw(const std::string& path);
  bool LoadBackgroundRaw(const std::string& path);
  // The stored width or height; -1 when the file has no 8-byte header.
  static int ReadRawWidth(const std::string& path);
  static int ReadRawHeight(const std::string& path);
  // Row file: the background's rows with no header, read back into the
  // existing background of the same size.
  bool SaveBackgroundRows(const std::string& path);
  bool LoadBackgroundRows(const std::string& path);
  // True when the file existed and was deleted.
  static bool DeleteFileIfExists(const std::string& path);

  // ---- Loading and saving image files (image_files.cpp)
  // The record from any picture file the image-file module reads; false, with
  // no record left, when it cannot be loaded.
  bool LoadFile(const std::string& path);
  bool SaveJpeg(const std::string& path);
  // type 0 JPEG, 1 BMP, 2 PNG, 3 TIFF; the options of types 0, 2 and 3 come
  // from the save-options prompt. False when cancelled or not written.
  bool SaveRecordAs(const std::string& path, int type);
  bool SaveMaskAs(const std::string& path, int type);

  // ---- BMP layer readers (bmp_layers.cpp)
  // Each returns false, leaving layers and size as they were, for a file that
  // cannot be opened or is damaged, truncated or of a kind it does not take.
  bool LoadBackgroundBmp(const std::string& path);
  bool LoadOverBmp(const std::string& path);
  bool LoadMaskBmp(const std::string& path);
  bool LoadMaskBmpCombine(const std::string& path, bool keepDarker);

  // ---- Mask and overlay operations (mask_overlay.cpp)
  // Coordinates are columns and buffer rows, except region points (x, y from
  // the top).
  using RegionTest = std::function<bool(int x, int y)>;
  void SetMaskLevel(BYTE level);
  void SetMaskVerticalGradient(int row0, int row1, BYTE level0, BYTE level1);
  void SetMaskHorizontalGradient(int col0, int col1, BYTE level0, BYTE level1);
  void SetMaskLineGradient(int x0, int y0, int x1, int y1, BYTE level0, BYTE level1);
  void SetMaskRadialGradient(int cx, int cy, int ex, int ey, BYTE level0, BYTE level1);
  void IntersectMaskRadialGradient(int cx, int cy, int ex, int ey, BYTE level0, BYTE level1);
  void SetMaskFromRegion(const platform::PolygonRegion& region);
  void SetMaskFromRegion(const RegionTest& inside);
  void IntersectMaskRegion(const platform::PolygonRegion& region);
  void IntersectMaskRegion(const RegionTest& inside);
  void InvertMask();
  void SetOverFromAverage(BYTE red, BYTE green, BYTE blue);
  void SetOverFromCMY(short cyan, short magenta, short yellow);
  void ChangeOverRGB(short red, short green, short blue);
  void ChangeOverCyan(short v);
  void ChangeOverMagenta(short v);
  void ChangeOverYellow(short v);
  void ChangeOverCMY(short cyan, short magenta, short yellow);
  void ChangeOverHSB(short hue, short sat, short bri);
  void ColorOverAverage(BYTE red, BYTE green, BYTE blue);
  void LightenOver();

  // ---- Photomosaic helpers (mosaic_helpers.cpp)
  void ComputeColorStats();
  static double HueOf(double red, double green, double blue);
  static double ChromaOf(double red, double green, double blue);
  static double LumaOf(double red, double green, double blue);
  void ResizeAverage(int newWidth, int newHeight);
  void ResizeBilinear(int newWidth, int newHeight);
  void ToGray();
  void ShiftToColor(COLORREF target, int percent);
  // channel 1 red, 2 green, 3 blue.
  void StretchChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent);
  void CreateWhite(int newWidth, int newHeight);
  void FillWhite();
  // A bottom-up 24-bit block pasted with its bottom-left pixel at column x,
  // buffer row y; clipped to the record.
  void PasteBlock(int x, int y, int blockWidth, int blockHeight, const BYTE* pixels);

  // ---- Point colour and tone filters (effects/point_filters.cpp)

  // ---- Colour filters, stripes and densities (effects/color_filters.cpp)

  // ---- Hue gradients (effects/hue_gradients.cpp)

  // ---- Convolution filters (effects/convolution.cpp)

  // ---- Gaussian blur and soft focus (effects/gaussian_soft.cpp)

  // ---- Noise, median and shake (effects/noise_median.cpp)

  // ---- Brightness extremes and rank filter (effects/extremes_rank.cpp)

  // ---- Edge effects (effects/edges.cpp)

  // ---- Halftones (effects/halftones.cpp)

  // ---- Flips and rotations (effects/flips_rotations.cpp)

  // ---- Resampling and rolls (effects/resampling_rolls.cpp)

  // ---- Half mirrors and thumbnail tilings (effects/mirrors_thumbnails.cpp)

  // ---- Light sources and picture frame (effects/light_sources.cpp)

  // ---- Fade-outs (effects/fades.cpp)

  // ---- Piles and brightness piles (effects/piles.cpp)

  // ---- Gradients (effects/gradients.cpp)

  // ---- Oil painting (effects/oil_painting.cpp)

  // ---- Cut glass (effects/cut_glass.cpp)

  // ---- Streaks (effects/streaks.cpp)

  // ---- Metal and illustration tones (effects/metal_illustration.cpp)

  // ---- Blinds and bevel (effects/blinds_bevel.cpp)

  // ---- Cell mosaics (effects/cell_mosaics.cpp)

  // ---- Pattern effects (effects/patterns.cpp)

  // ---- Random polygon mosaics (effects/random_polygons.cpp)

  // ---- Polygon tile mosaics (effects/polygon_tiles.cpp)

  // ---- Sorted-glass regions and square pyramid (effects/sorted_glass.cpp)

  // ---- Light diffusion (effects/light_diffusion.cpp)

  // ---- Sprays and scatter (effects/sprays.cpp)
  void SprayScatter(int size);

  // ---- Block mosaics (effects/block_mosaics.cpp)

  // ---- Moving sprays and sand pictures (effects/moving_sprays.cpp)

  // Fields, in their declared order; other parts of the program read and write
  // them directly.
  LayerBuffer recordPixels;
  double meanRed = 0;
  double meanGreen = 0;
  double meanBlue = 0;
  double meanHue = 0;
  double meanChroma = 0;
  double meanLuma = 0;
  platform::PackedBitmap* ikImage = nullptr;  // owned while a load or save runs
  BYTE maskDirty = 0;
  BYTE overDirty = 0;
  LayerBuffer overPixels;
  LayerBuffer maskPixels;
  LayerBuffer backPixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t bytesPerPixel = 0;

 private:
  void CopyLayer(const LayerBuffer& from, LayerBuffer& to);
  void ReleaseIkImage();
};
