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
  void ChangeRGB(int red, int green, int blue);
  void ChangeBrightness(int level);
  void ChangeHSB(short hue, short sat, short bri);
  void FillRecord(int red, int green, int blue);
  // channel: 0 all three, 1 red, 2 green, 3 blue; other values write nothing.
  void LinearLevels(float outLow, float outHigh, float inLow, float inHigh, int channel);
  // Three caller-owned tables of 256 counts each.
  void GetHistogram(int* red, int* green, int* blue);
  void GammaCorrect(double gammaRed, double gammaGreen, double gammaBlue);
  void Invert();
  void GrayScale();
  void Posterize(int levels);
  void TwoTone(int threshold);

  // ---- Colour filters, stripes and densities (effects/color_filters.cpp)
  void ColorFilterTwoColors(int lightRed, int lightGreen, int lightBlue, int darkRed, int darkGreen, int darkBlue);
  void ColorFilterSingleHue(short hue);
  void StripeHorizontal(COLORREF color);
  void StripeVertical(COLORREF color);
  void ColorDensityHigh(COLORREF color);
  void ColorDensityLow(COLORREF color);
  void ColorDensityMedium(COLORREF color);

  // ---- Hue gradients (effects/hue_gradients.cpp)
  void HueGradientHorizontal(int rate, int startHue);
  void HueGradientVertical(int rate, int startHue);
  void HueGradientLeftDiagonal(int rate, int startHue);
  void HueGradientRightDiagonal(int rate, int startHue);
  void HueGradientConcentric(int rate, int startHue);
  void HueGradientRotation(int rate, int startHue);
  void HueGradientHexagons(int side, int rate, int startHue);
  // The colour of one pixel recoloured by its angle about a centre; touches
  // no layer.
  static COLORREF HueGradientRotationAt(int rate, int startHue, BYTE red, BYTE green, BYTE blue, int centreX,
                                        int centreY, int x, int y);

  // ---- Convolution filters (effects/convolution.cpp)
  // Kernels are row-major, row 0 applied to the lowest row of the window.
  void Convolve(const short* kernel, int size, int divisor);
  void ConvolveOver(const short* kernel, int size, int divisor);
  void ConvolveInverted(const short* kernel, int size, int divisor);
  void UnsharpMask(const short* kernel, int size, int divisor, float amount);

  // ---- Gaussian blur and soft focus (effects/gaussian_soft.cpp)
  void GaussianBlur(double sigma);
  void Pearl(int amount);
  void Haze(int amount);
  void Dull(int amount);
  void SoftGlow(int amount);

  // ---- Noise, median and shake (effects/noise_median.cpp)
  void AddNoiseGrid(BYTE red, BYTE green, BYTE blue, int stepX, int stepY, int dotWidth, int dotHeight);
  void AddNoiseRandom(BYTE red, BYTE green, BYTE blue, int dotWidth, int dotHeight, int chance);
  void RemoveNoise();
  void Shake(int dx, int dy);
  void AddNoiseColor(int amount);
  void AddNoiseGray(int amount);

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
