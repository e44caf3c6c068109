// The hue commands: the single-hue filter and the seven hue gradients, which
// keep each pixel's luma and chroma and give it a hue that follows its
// position. The gradients pass the hue step first and the starting hue last;
// the two rotations pass five times the step, so that the hue turns that many
// whole circles about the centre.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/HueGradientDlg.h"
#include "dialogs/SingleHueDlg.h"
#include "image/RkImage.h"

namespace commands {
namespace {

using Gradient = void (CRkImage::*)(int rate, int startHue);

FilterCommand HueGradient(int id, const char* handler, const char* text, int mode, Gradient gradient) {
  return {id,
          handler,
          text,
          kImageTest,
          Modal<CHueGradientDlg>(mode),
          TwiceHeight(),
          Effect<CHueGradientDlg>(
              [gradient](CRkImage& image, const CHueGradientDlg& d) { (image.*gradient)(d.m_slider2, d.m_slider1); })};
}

const std::vector<FilterCommand>& Table() {
  using C = CRkImage;
  static const std::vector<FilterCommand> table = {
      {32981, "OnColorFilterSingleHue", "カラーフィルタ（単一色相）", kNoImageTest, Modal<CSingleHueDlg>(),
       TwiceHeight(), Effect<CSingleHueDlg>([](CRkImage& image, const CSingleHueDlg& d) {
         image.ColorFilterSingleHue(static_cast<short>(d.m_hue));
       })},
      HueGradient(32982, "OnHueGradientHorizontal", "色相グラデーション（水平）", 0, &C::HueGradientHorizontal),
      HueGradient(32983, "OnHueGradientVertical", "色相グラデーション（垂直）", 1, &C::HueGradientVertical),
      HueGradient(32984, "OnHueGradientLeftDiagonal", "色相グラデーション（左斜め）", 2, &C::HueGradientLeftDiagonal),
      HueGradient(32985, "OnHueGradientConcentric", "色相グラデーション（同心円）", 3, &C::HueGradientConcentric),
      {32986, "OnHueGradientRotation", "色相グラデーション（回転）", kImageTest, Modal<CHueGradientDlg>(4),
       TwiceHeight(), Effect<CHueGradientDlg>([](CRkImage& image, const CHueGradientDlg& d) {
         image.HueGradientRotation(5 * d.m_slider2, d.m_slider1);
       })},
      HueGradient(32987, "OnHueGradientRightDiagonal", "色相グラデーション（右斜め）", 5, &C::HueGradientRightDiagonal),
      {32988, "OnHueGradientHexagonRotation", "色相グラデーション（正六角形回転）", kImageTest,
       Modal<CHueGradientDlg>(6), TwiceHeight(), Effect<CHueGradientDlg>([](CRkImage& image, const CHueGradientDlg& d) {
         image.HueGradientHexagons(d.m_slider3, 5 * d.m_slider2, d.m_slider1);
       })},
  };
  return table;
}

}  // namespace

void RegisterHueCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
