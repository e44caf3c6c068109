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
#include <memory>
#include <string>

#include "platform/core/Types.h"

namespace platform {
class CDC;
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

  // ---- Snapshot and row files (raw_files.cpp)

  // ---- Loading and saving image files (image_files.cpp)

  // ---- BMP layer readers (bmp_layers.cpp)

  // ---- Mask and overlay operations (mask_overlay.cpp)

  // ---- Photomosaic helpers (mosaic_helpers.cpp)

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
  void MosaicBeadsDouble(int radius, double light, double shade, int squareness);
  void MosaicBeadsSingle(int radius, double light, double shade, int squareness);
  void MosaicCircles(int radius, int squareness);
  void MosaicCrystalDown(int radius, double light, double shade);
  void MosaicCrystalUp(int radius, double light, double shade);
  void MosaicWeaveCross(int radius, double light, double shade, int type);
  void MosaicWeaveDiagonal(int radius, double light, double shade, int type);

  // ---- Pattern effects (effects/patterns.cpp)
  void PatternDiscs(int spacing, double ratio, BYTE red, BYTE green, BYTE blue);
  void PatternDiscsTextured(int spacing, double ratio, BYTE red, BYTE green, BYTE blue);
  void PatternSpheres(int spacing, int shade, int brightness, double ratio, BYTE red, BYTE green, BYTE blue,
                      int lightPosition);
  void PatternSpheresTextured(int spacing, int shade, int brightness, double ratio, BYTE red, BYTE green, BYTE blue,
                              int lightPosition);
  void PatternRaised(int spacing, int shade, int brightness, double ratio);

  // ---- Random polygon mosaics (effects/random_polygons.cpp)
  void MosaicRandomTriangles(int columns, int rows);
  void MosaicRandomQuads(int columns, int rows);

  // ---- Polygon tile mosaics (effects/polygon_tiles.cpp)
  void TileTriangles(int side);
  void TileDiamonds(int side);
  void TileHexagons(int side);

  // ---- Sorted-glass regions and square pyramid (effects/sorted_glass.cpp)
  void GlassEffectTriangles(int a, int b);
  void GlassEffectDiamonds(int a, int b);
  void GlassEffectHexagons(int a, int b);
  void SquarePyramid(int a, int b, int c, int d);

  // ---- Light diffusion (effects/light_diffusion.cpp)
  void DiffuseCloud(int radius, BYTE threshold);
  void DiffuseLine(int radius, double angle, BYTE threshold);
  void DiffuseCross(int radius, double angle1, double angle2, BYTE threshold);
  void DiffuseSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold);

  // ---- Sprays and scatter (effects/sprays.cpp)
  void SprayScatter(int size);
  void BlockGlass(int size);
  void SprayHorizontal(int size);
  void SprayVertical(int size);
  void SprayRisingRight(int size);
  void SprayRisingLeft(int size);
  void SprayAngle(int size, int angle);
  void SprayOutline(int size, int sensitivity);
  void SprayWhite(int size);

  // ---- Block mosaics (effects/block_mosaics.cpp)
  void MosaicChocolateHorizontalFeed(int width, int length, int depth, short light, short dark, int feed);
  void MosaicChocolateVerticalFeed(int width, int length, int depth, short light, short dark, int feed);
  void MosaicCylinderHorizontalFeed(int width, int length, double light, double shade, bool acrossWidth, int feed);
  void MosaicCylinderVerticalFeed(int width, int length, double light, double shade, bool acrossWidth, int feed);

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
