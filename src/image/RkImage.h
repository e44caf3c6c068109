#pragma once
// CRkImage: the picture of the whole program. Up to four layers, of the
// picture's size but where the notes on layer sizes below say otherwise, each
// the body of a bottom-up 24-bit bitmap (rows from the bottom of the picture
// upwards, pixels blue, green, red, rows padded to 4 bytes):
//   recordPixels  the result that views draw and effects write
//   backPixels    the source that effects read
//   overPixels    the overlay blended over the background in composite mode
//   maskPixels    the overlay's weight 0..255 per pixel and channel
// Effects read the background and write the record; a filter command copies
// the record into the background just before and frees it afterwards.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/OnShortage.h"
#include "platform/core/Types.h"

namespace platform {
class CDC;
class Checkpoint;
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
  // For effects that change the size: takes the new size with a fresh
  // zero-filled record. The background keeps the old size for the effect to
  // read; an overlay or mask no longer fits and is freed.
  void TakeNewSize(int newWidth, int newHeight);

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
  // Only the target pixels of part (top-down, right and bottom exclusive) of
  // what DrawRecord draws at this scale, placed where DrawRecord puts them:
  // views that keep the scaled picture re-draw what changed.
  void DrawRecordScaledPart(CDC* dc, float scale, RECT part);
  // A layer drawn at its own size and scale, as DrawRecord draws the record;
  // with a part, only that part, as DrawRecordScaledPart draws it (a view
  // draws only what its pane shows).
  void DrawBackground(CDC* dc, float scale);
  void DrawMask(CDC* dc, float scale);
  void DrawOver(CDC* dc, float scale);
  void DrawBackground(CDC* dc, float scale, RECT part);
  void DrawMask(CDC* dc, float scale, RECT part);
  void DrawOver(CDC* dc, float scale, RECT part);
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
  // A save that fails, or that the stop (looked at every few rows) ends,
  // leaves no file.
  bool SaveRecordRaw(const std::string& path, const std::atomic<bool>* stop = nullptr);
  // False too, the image untouched, when the checkpoint (passed every few
  // rows) ends the read; memory that cannot be had is std::bad_alloc, the
  // image untouched. The background reader takes a want of memory for a
  // refusal.
  bool LoadRecordRaw(const std::string& path, platform::Checkpoint* checkpoint = nullptr);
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
  // no record left, when it cannot be loaded. When memory runs out,
  // std::bad_alloc, with no record left and no bitmap held.
  bool LoadFile(const std::string& path);
  // Quality 100, baseline. An encode short of memory says false, or raises
  // std::bad_alloc when asked to (then no bitmap is held).
  bool SaveJpeg(const std::string& path, platform::OnShortage onShortage = platform::OnShortage::kSayFalse);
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
  // The resamplings write every pixel byte of the new record, so memory
  // given (at least the new record's bytes, contents irrelevant) can serve
  // as it: the poster render uses its tiles' memory again.
  void ResizeAverage(int newWidth, int newHeight, LayerBuffer memory = nullptr);
  void ResizeBilinear(int newWidth, int newHeight, LayerBuffer memory = nullptr);
  void ToGray();
  void ShiftToColor(COLORREF target, int percent);
  // channel 1 red, 2 green, 3 blue.
  void StretchChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent);
  // False when the stop, looked at every few rows, ended the painting (the
  // record then holds the new size, painted in part).
  bool CreateWhite(int newWidth, int newHeight, const std::atomic<bool>* stop = nullptr);
  void FillWhite();
  // A bottom-up 24-bit block pasted with its bottom-left pixel at column x,
  // buffer row y; clipped to the record.
  void PasteBlock(int x, int y, int blockWidth, int blockHeight, const BYTE* pixels);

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
  // Shapes 0..8: disc, square, diamond, horizontal, vertical, rising diagonal,
  // falling diagonal, cross, diagonal cross.
  void MaxBrightness(int radius, int shape);
  void MinBrightness(int radius, int shape);
  void RankFilter(int radius, int rank);
  static void SortBytes(BYTE* values, int first, int last);

  // ---- Edge effects (effects/edges.cpp)
  void EdgeOnBlack();
  void EdgeOnWhite();
  void EdgeShaded(int threshold, int amount);
  void EdgeInColor(int threshold, COLORREF color);
  void EdgeInImageColor(int threshold);

  // ---- Halftones (effects/halftones.cpp)
  void PrintMonoOrdered(const int* matrix, int n);
  void PrintColorOrdered(const int* matrix, int n);
  void PrintSingleColorOrdered(const int* matrix, int n, COLORREF ink);
  void PrintTwoColorOrdered(const int* matrix, int n, COLORREF dark, COLORREF light);
  void PrintMonoErrorDiffusion();
  void PrintColorErrorDiffusion();
  void PrintSingleColorErrorDiffusion(COLORREF ink);
  void PrintTwoColorErrorDiffusion(COLORREF dark, COLORREF light);
  void PrintMonoThreeLevel();
  void PrintColorThreeLevel();
  void PrintSingleColorThreeLevel(COLORREF ink);
  void PrintTwoColorThreeLevel(COLORREF dark, COLORREF light);

  // ---- Flips and rotations (effects/flips_rotations.cpp)
  void FlipVertical();
  void FlipHorizontal();
  void FlipBoth();
  void Rotate180();
  // The quarter turns exchange width and height and reallocate the record; the
  // background, overlay and mask keep the old size.
  void Rotate90CW();
  void Rotate90CCW();

  // ---- Resampling and rolls (effects/resampling_rolls.cpp)
  // Each sets the new size and reallocates the record; the background, overlay
  // and mask keep the old size.
  void ScaleNearest(int newWidth, int newHeight);
  void ScaleBilinear(int newWidth, int newHeight);
  void ShrinkSmooth(int newWidth, int newHeight, COLORREF ignoredColor);
  void RollHorizontal(double shade, int offset);
  void RollVertical(double shade, int offset);

  // ---- Half mirrors and thumbnail tilings (effects/mirrors_thumbnails.cpp)
  void HalfMirrorHorizontal();
  void HalfMirrorVertical();
  void HalfMirrorBoth();
  void ThumbnailTranslucent(int n);
  void ThumbnailKaleidoscope(int n);
  void ThumbnailWoven(int n);

  // ---- Light sources and picture frame (effects/light_sources.cpp)
  // Centre (x, y) in buffer coordinates; a solid disc of innerRadius fading
  // to the picture at outerRadius.
  void AddLightSphere(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue);
  // The same light spread along the two diagonals through (x, y).
  void AddLightCrossLaser(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue);
  // A band of one colour along the edges; `width` is the band's width.
  void PictureFrame(int width, BYTE red, BYTE green, BYTE blue);

  // ---- Fade-outs (effects/fades.cpp)
  // `second` is accepted for the callers' sake and not used.
  void FadeOutRight(COLORREF colour, COLORREF second, double position);
  void FadeOutLeft(COLORREF colour, COLORREF second, double position);
  void FadeOutDown(COLORREF colour, COLORREF second, double position);
  void FadeOutUp(COLORREF colour, COLORREF second, double position);
  void FadeOutCircle(COLORREF colour, COLORREF second, int cx, int cy, double position);

  // ---- Piles and brightness piles (effects/piles.cpp)
  // Runs of random length (draw % maxRun) in bands of `band` lines, each with
  // a brightness ramp of `step` per pixel (added when brighten != 0).
  void PileRowsPeakLeft(int maxRun, double step, int band, int brighten);
  void PileRowsPeakRight(int maxRun, double step, int band, int brighten);
  void PileColumnsPeakTop(int maxRun, double step, int band, int brighten);
  void PileColumnsPeakBottom(int maxRun, double step, int band, int brighten);
  void BrightnessPileRowsPeakLeft(int maxRun, double step, int band, int brighten);
  void BrightnessPileRowsPeakRight(int maxRun, double step, int band, int brighten);
  void BrightnessPileColumnsPeakTop(int maxRun, double step, int band, int brighten);
  void BrightnessPileColumnsPeakBottom(int maxRun, double step, int band, int brighten);

  // ---- Gradients (effects/gradients.cpp)
  // Two-colour gradients weighted by each pixel's luma: the black base
  // multiplies the gradient by the luma, the white base works on the inverted
  // colours and luma. The first colour is the end colour.
  void GradientLeftToRightBlackBase(COLORREF endColour, COLORREF startColour, double bias);
  void GradientLeftToRightWhiteBase(COLORREF endColour, COLORREF startColour, double bias);
  void GradientTopToBottomBlackBase(COLORREF endColour, COLORREF startColour, double bias);
  void GradientTopToBottomWhiteBase(COLORREF endColour, COLORREF startColour, double bias);
  void GradientRadialBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientRadialWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientCenterLeftRightBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientCenterLeftRightWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientCenterUpDownBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientCenterUpDownWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientSquareBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);
  void GradientSquareWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias);

  // ---- Oil painting (effects/oil_painting.cpp)
  void OilPainting(int radius, int roughness);

  // ---- Cut glass (effects/cut_glass.cpp)
  void CutGlassGrid(int amplitude);
  void CutGlassHorizontal(int amplitude);
  void CutGlassVertical(int amplitude);

  // ---- Streaks (effects/streaks.cpp)
  void StreaksHorizontal(int maxRun, int band);
  void StreaksVertical(int maxRun, int band);

  // ---- Metal and illustration tones (effects/metal_illustration.cpp)
  // MetalGray also leaves the background grey.
  void MetalGray(int toneScale);
  void MetalColor(int toneScale);
  void Illustration(int toneScale, int amount);

  // ---- Blinds and bevel (effects/blinds_bevel.cpp)
  void BlindVertical(int width, double strength);
  void BlindHorizontal(int width, double strength);
  void BlindLeftDiagonal(int width, double strength);
  void BlindRightDiagonal(int width, double strength);
  // The double blinds leave their first pattern in the background.
  void BlindCross(int width, double strength1, double strength2);
  void BlindBothDiagonals(int width, double strength1, double strength2);
  void ButtonBevel(int height, int leftRight, int upDown);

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
  void SprayMoveRightToLeft(int size);
  void SprayMoveLeftToRight(int size);
  void SprayMoveTopToBottom(int size);
  void SprayMoveBottomToTop(int size);
  void SprayMoveFromCenter(int size);
  // (x, y) in buffer coordinates, possibly outside the picture.
  void SprayMoveFromPoint(int size, int x, int y);
  void SandArt(int size);
  void SandMonoOnWhite(int size, COLORREF colour);
  void SandMonoOnBlack(int size, COLORREF colour);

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
  // Every layer is read with its own size. The record is the picture: whatever
  // changes width and height puts a record of that size in place at once,
  // with no event handed on in between. Background, overlay and mask may lag
  // behind: a size-changing effect reads its source in the background at the
  // old size while the picture has the new one, and the loaders leave the
  // other layers as they were. Only the image's own operations put those
  // three in place, and each notes the size it made the layer at; drawing
  // (which a long operation's event pump can reach at any row) shows a layer
  // at that size, composes only layers that fit the picture, and the
  // operations that work at the picture's size take a layer that does not
  // fit for absent.
  struct LayerShape {
    const BYTE* layer = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
  };
  // Puts a layer made at the present size in place of background, overlay or
  // mask.
  void Put(LayerBuffer& slot, LayerBuffer layer);
  // Which note belongs to a slot: 0 background, 1 overlay, 2 mask, -1 the
  // record.
  int NoteOf(const LayerBuffer& slot) const;
  // The size the layer in a slot is to be read with (the picture's for the
  // record, and for a layer put in place from outside the image).
  void SizeOf(const LayerBuffer& slot, int& w, int& h) const;
  // Present, at the picture's size.
  bool Fits(const LayerBuffer& slot) const;
  // The redraw rule: a stale record is recomposed when its three layers fit.
  void Recompose();
  // Draws the layer in a slot with the size it is to be read with.
  void DrawAtItsSize(const LayerBuffer& slot, CDC* dc, float scale, RECT part) const;
  void CopyLayer(const LayerBuffer& from, LayerBuffer& to);
  void ReleaseIkImage();

  LayerShape shapes_[3];
};
