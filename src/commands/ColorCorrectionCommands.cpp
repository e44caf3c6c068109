// The colour correction and fill commands: the ten corrections of the
// colour menu as rows of the command table, and the fill, whose dialog the
// document keeps, beside them.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ColorAdjustDlg.h"
#include "dialogs/HistogramDlg.h"
#include "dialogs/ToneDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// Narrows a dialog's int answer to the short that the image's brightness, HSB and RGB calls take.
short Short(int v) { return static_cast<short>(v); }

const std::vector<FilterCommand>& Table() {
  // The table is built on first use and kept for the program's life, and RegisterFilterTable
  // copies each row into its handler. Rows marked kNoImageTest still open their dialog when there
  // is no image; RunFilterCommand then returns after the dialog without recording a step.
  static const std::vector<FilterCommand> table = {
      {32835, "OnBrightness", "明るさ", kNoImageTest, Modal<CToneDlg>(2), TwiceHeight(),
       Effect<CToneDlg>([](CRkImage& image, const CToneDlg& d) { image.ChangeBrightness(Short(d.m_value)); })},
      {32834, "OnContrast", "コントラスト", kNoImageTest, Modal<CToneDlg>(1), TwiceHeight(),
       Effect<CToneDlg>([](CRkImage& image, const CToneDlg& d) {
         // Contrast reuses the level mapping with a symmetric pair. For example, m_value 30 passes
         // 30 and 225 as the last pair, which is the same call that histogram correction makes
         // with m_min 30 and m_max 225 on channel 0.
         image.LinearLevels(0.0f, 255.0f, static_cast<float>(d.m_value), 255.0f - static_cast<float>(d.m_value), 0);
       })},
      {32803, "OnHueSaturation", "色相・彩度", kImageTest, Modal<CColorAdjustDlg>(3), TwiceHeight(),
       Effect<CColorAdjustDlg>([](CRkImage& image, const CColorAdjustDlg& d) {
         image.ChangeHSB(Short(d.m_slider1), Short(d.m_slider2), Short(d.m_slider3));
       })},
      {32805, "OnColorBalance", "カラーバランス", kImageTest, Modal<CColorAdjustDlg>(1), TwiceHeight(),
       Effect<CColorAdjustDlg>([](CRkImage& image, const CColorAdjustDlg& d) {
         // This uses the same dialog class as hue and saturation, told apart only by m_mode 1
         // instead of 3. The three sliders feed ChangeRGB instead of ChangeHSB.
         image.ChangeRGB(Short(d.m_slider1), Short(d.m_slider2), Short(d.m_slider3));
       })},
      {32830, "OnHistogramCorrection", "ヒストグラム補正", kNoImageTest, Modal<CHistogramDlg>(), TwiceHeight(),
       Effect<CHistogramDlg>([](CRkImage& image, const CHistogramDlg& d) {
         image.LinearLevels(0.0f, 255.0f, static_cast<float>(d.m_min), static_cast<float>(d.m_max), d.m_channel);
       })},
      {32831, "OnGammaCorrection", "ガンマ補正", kImageTest, Modal<CColorAdjustDlg>(5), TwiceHeight(),
       Effect<CColorAdjustDlg>([](CRkImage& image, const CColorAdjustDlg& d) {
         // The sliders hold tenths, one value per slider: 10 gives a gamma of 1.0 and 22 gives
         // 2.2.
         image.GammaCorrect(static_cast<double>(d.m_slider1) * 0.1, static_cast<double>(d.m_slider2) * 0.1,
                            static_cast<double>(d.m_slider3) * 0.1);
       })},
      {32837, "OnTwoTone", "二階調", kNoImageTest, Modal<CToneDlg>(4), TwiceHeight(),
       Effect<CToneDlg>([](CRkImage& image, const CToneDlg& d) { image.TwoTone(d.m_value); })},
      {32833, "OnGrayscale", "グレースケール", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.GrayScale(); })},
      {32836, "OnPosterize", "ポスタリゼーション", kNoImageTest, Modal<CToneDlg>(3), TwiceHeight(),
       Effect<CToneDlg>([](CRkImage& image, const CToneDlg& d) { image.Posterize(d.m_value); })},
      {32832, "OnInvert", "反転", kImageTest, nullptr, TwiceHeight(), Effect([](CRkImage& image) { image.Invert(); })},
  };
  return table;
}

// Fill: the document's own colour dialog, which lives as long as the
// document; the colour's bytes are red, green, blue from the low one up.
void OnFill(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  // The image is tested again once the dialog closes. Cancel leaves both the picture and the
  // history untouched.
  if (doc.m_fillColorDlg.DoModal() == platform::IDCANCEL || !doc.m_pImage) return;
  const COLORREF color = doc.m_fillColorDlg.m_color;
  // This is written by hand because the table's Modal makes a new dialog each time, while this
  // dialog is a member of the document. The progress range matches TwiceHeight.
  RunHistoryStep(doc, "塗りつぶし", 2 * doc.m_pImage->height, [color](CRkImage& image) {
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    image.FillRecord(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  });
}

}  // namespace

void RegisterColorCorrectionCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  // 32807 lies in the filter ranges, so this replaces its empty handler while its filter update
  // rule stays.
  router.On(32807, [&doc] { OnFill(doc); });
}

}  // namespace commands
