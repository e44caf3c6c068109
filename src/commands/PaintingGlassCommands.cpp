// The painting, glass effect, light diffusion, square pyramid and flip
// commands as rows of the command table, and the two contour extractions
// that keep the background layer (no menu item, no update rule).
#include "commands/BackgroundKeeping.h"
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/DiffuseCloudDlg.h"
#include "dialogs/DiffuseCrossDlg.h"
#include "dialogs/DiffuseLineDlg.h"
#include "dialogs/DiffuseSnowDlg.h"
#include "dialogs/GlassDlg.h"
#include "dialogs/PaintingDlg.h"
#include "dialogs/PyramidDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// The dialogs' whole degrees as the effects' radians, multiplied in this
// order.
double Radians(int degrees) { return degrees * 3.14159265358979 * (1.0 / 180); }

// The sliders keep the threshold within a byte; its low byte is passed.
BYTE ThresholdByte(int threshold) { return static_cast<BYTE>(threshold & 0xFF); }

void Glass(CRkImage& image, const CGlassDlg& d) {
  switch (d.m_shape) {
    case 0:
      image.GlassEffectTriangles(d.m_width, d.m_length);
      break;
    case 1:
      image.GlassEffectDiamonds(d.m_width, d.m_length);
      break;
    case 2:
      image.GlassEffectHexagons(d.m_width, d.m_length);
      break;
    default:
      // No shape: the step is recorded with the picture unchanged.
      break;
  }
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32866, "OnPainting", "絵画", kNoImageTest, Modal<CPaintingDlg>(), TwiceHeight(),
       Effect<CPaintingDlg>(
           [](CRkImage& image, const CPaintingDlg& d) { image.RankFilter(d.m_slider1, d.m_slider2); })},
      {32867, "OnGlassEffect", "ガラス効果", kNoImageTest, Modal<CGlassDlg>(), TwiceHeight(), Effect<CGlassDlg>(Glass)},
      {32868, "OnDiffuseLine", "光の拡散（ライン）", kNoImageTest, Modal<CDiffuseLineDlg>(), TwiceHeight(),
       Effect<CDiffuseLineDlg>([](CRkImage& image, const CDiffuseLineDlg& d) {
         image.DiffuseLine(d.m_radius, Radians(d.m_angle), ThresholdByte(d.m_threshold));
       })},
      {32869, "OnDiffuseCross", "光の拡散（クロス）", kNoImageTest, Modal<CDiffuseCrossDlg>(), TwiceHeight(),
       Effect<CDiffuseCrossDlg>([](CRkImage& image, const CDiffuseCrossDlg& d) {
         image.DiffuseCross(d.m_radius, Radians(d.m_angle1), Radians(d.m_angle2), ThresholdByte(d.m_threshold));
       })},
      {32870, "OnDiffuseSnow", "光の拡散（スノー）", kNoImageTest, Modal<CDiffuseSnowDlg>(), TwiceHeight(),
       Effect<CDiffuseSnowDlg>([](CRkImage& image, const CDiffuseSnowDlg& d) {
         image.DiffuseSnow(d.m_radius, Radians(d.m_angle1), Radians(d.m_angle2), Radians(d.m_angle3),
                           ThresholdByte(d.m_threshold));
       })},
      {32871, "OnDiffuseCloud", "光の拡散（クラウド）", kNoImageTest, Modal<CDiffuseCloudDlg>(), TwiceHeight(),
       Effect<CDiffuseCloudDlg>([](CRkImage& image, const CDiffuseCloudDlg& d) {
         image.DiffuseCloud(d.m_radius, ThresholdByte(d.m_threshold));
       })},
      // The block sliders count in units of 4 pixels; the apex is in pixels.
      {32872, "OnSquarePyramid", "四角錘", kNoImageTest, Modal<CPyramidDlg>(), TwiceHeight(),
       Effect<CPyramidDlg>([](CRkImage& image, const CPyramidDlg& d) {
         image.SquarePyramid(4 * d.m_blockWidth, 4 * d.m_blockLength, d.m_centreX, d.m_centreY);
       })},
      {32874, "OnFlipHorizontal", "水平方向に反転", kImageTest, {}, TwiceHeight(), Effect([](CRkImage& image) {
         image.FlipHorizontal();
       })},
      {32873, "OnFlipVertical", "垂直方向に反転", kImageTest, {}, TwiceHeight(), Effect([](CRkImage& image) {
         image.FlipVertical();
       })},
      {32875, "OnFlipBoth", "水平・垂直に反転", kImageTest, {}, TwiceHeight(), Effect([](CRkImage& image) {
         image.FlipBoth();
       })},
  };
  return table;
}

// Contour extraction in two passes over the picture: an 11 x 11 table whose
// every row is -1, nine zeros, +1, then the first 49 entries of the same
// table as a 7 x 7 kernel. Both read the picture; the second pass's output
// is the result.
void ExtractContourTwoPass(CRkImage& image) {
  short table[121] = {};
  for (int row = 0; row < 11; ++row) {
    table[row * 11] = -1;
    table[row * 11 + 10] = 1;
  }
  image.Convolve(table, 11, 1);
  image.Convolve(table, 7, 1);
}

// Contour extraction drawn dark on white: the 7 x 7 kernel with +1 at the
// four corners and -4 at the centre, then the contour inverted.
void ExtractContourInverted(CRkImage& image) {
  short kernel[49] = {};
  kernel[0] = kernel[6] = kernel[42] = kernel[48] = 1;
  kernel[24] = -4;
  image.Convolve(kernel, 7, 1);
  image.CopyRecordToBackground();
  image.Invert();
}

}  // namespace

void RegisterPaintingGlassCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  router.On(32876, [&doc] {
    if (!doc.m_pImage) return;
    RunBackgroundKeepingStep(doc, {"輪郭抽出", "輪郭抽出", 10 * doc.m_pImage->height}, ExtractContourTwoPass);
  });
  router.On(32877, [&doc] {
    if (!doc.m_pImage) return;
    RunBackgroundKeepingStep(doc, {"輪郭抽出", "輪郭抽出", 12 * doc.m_pImage->height}, ExtractContourInverted);
  });
}

}  // namespace commands
