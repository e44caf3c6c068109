// The commands of the two-colour dialog: the two-colour filter, the fourteen
// gradations over the picture's luma and the five fade-outs, as rows of the
// command table. The gradations and fade-outs take the dialog's second colour
// first: the gradation starts from the first colour and ends in the second,
// and the picture fades into the second.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ColorGradationDlg.h"
#include "image/RkImage.h"

namespace commands {
namespace {

using Linear = void (CRkImage::*)(COLORREF, COLORREF, double);
using Centred = void (CRkImage::*)(COLORREF, COLORREF, int, int, double);

// Centres in picture coordinates, rows counted from the bottom.
enum class Centre { kMiddle, kBottomRight, kBottomLeft, kTopRight, kTopLeft };

POINT CentreOf(const CRkImage& image, Centre c) {
  const int w = image.width, h = image.height;
  switch (c) {
    case Centre::kBottomRight:
      return {w - 1, 0};
    case Centre::kBottomLeft:
      return {0, 0};
    case Centre::kTopRight:
      return {w - 1, h - 1};
    case Centre::kTopLeft:
      return {0, h - 1};
    case Centre::kMiddle:
      break;
  }
  return {w / 2, h / 2};
}

// The base radio picks the method: 0 the white base, 1 the black base; with
// neither the step records the picture unchanged.
EffectCall LinearGradient(Linear white, Linear black) {
  return Effect<CColorGradationDlg>([white, black](CRkImage& image, const CColorGradationDlg& d) {
    if (d.m_base == 0) (image.*white)(d.m_color2, d.m_color1, d.m_ratio);
    if (d.m_base == 1) (image.*black)(d.m_color2, d.m_color1, d.m_ratio);
  });
}

EffectCall CentredGradient(Centred white, Centred black, Centre centre) {
  return Effect<CColorGradationDlg>([white, black, centre](CRkImage& image, const CColorGradationDlg& d) {
    const POINT c = CentreOf(image, centre);
    if (d.m_base == 0) (image.*white)(d.m_color2, d.m_color1, c.x, c.y, d.m_ratio);
    if (d.m_base == 1) (image.*black)(d.m_color2, d.m_color1, c.x, c.y, d.m_ratio);
  });
}

EffectCall Fade(Linear fade) {
  return Effect<CColorGradationDlg>(
      [fade](CRkImage& image, const CColorGradationDlg& d) { (image.*fade)(d.m_color2, d.m_color1, d.m_ratio); });
}

FilterCommand Gradation(int id, const char* handler, int mode, EffectCall effect) {
  return {id, handler, "グラデーション", kNoImageTest, Modal<CColorGradationDlg>(mode), TwiceHeight(), effect};
}

FilterCommand FadeOut(int id, const char* handler, int mode, EffectCall effect) {
  return {id, handler, "フェードアウト", kNoImageTest, Modal<CColorGradationDlg>(mode), TwiceHeight(), effect};
}

const std::vector<FilterCommand>& Table() {
  using C = CRkImage;
  const Centred radialW = &C::GradientRadialWhiteBase, radialB = &C::GradientRadialBlackBase;
  const Centred squareW = &C::GradientSquareWhiteBase, squareB = &C::GradientSquareBlackBase;
  static const std::vector<FilterCommand> table = {
      {32972, "OnColorFilterTwoColors", "カラーフィルタ（２色指定）", kNoImageTest, Modal<CColorGradationDlg>(1),
       TwiceHeight(), Effect<CColorGradationDlg>([](CRkImage& image, const CColorGradationDlg& d) {
         // The first colour goes to the brightest pixels, the second to the darkest.
         image.ColorFilterTwoColors(d.m_red1, d.m_green1, d.m_blue1, d.m_red2, d.m_green2, d.m_blue2);
       })},
      Gradation(33025, "OnGradientLeftToRight", 2,
                LinearGradient(&C::GradientLeftToRightWhiteBase, &C::GradientLeftToRightBlackBase)),
      Gradation(33026, "OnGradientTopToBottom", 3,
                LinearGradient(&C::GradientTopToBottomWhiteBase, &C::GradientTopToBottomBlackBase)),
      Gradation(33027, "OnGradientCenterToEdge", 4, CentredGradient(radialW, radialB, Centre::kMiddle)),
      Gradation(33028, "OnGradientCircleBottomRight", 5, CentredGradient(radialW, radialB, Centre::kBottomRight)),
      Gradation(33029, "OnGradientCircleBottomLeft", 6, CentredGradient(radialW, radialB, Centre::kBottomLeft)),
      Gradation(
          33030, "OnGradientCenterToSides", 7,
          CentredGradient(&C::GradientCenterLeftRightWhiteBase, &C::GradientCenterLeftRightBlackBase, Centre::kMiddle)),
      Gradation(33031, "OnGradientCenterToTopBottom", 8,
                CentredGradient(&C::GradientCenterUpDownWhiteBase, &C::GradientCenterUpDownBlackBase, Centre::kMiddle)),
      Gradation(33032, "OnGradientCircleTopRight", 9, CentredGradient(radialW, radialB, Centre::kTopRight)),
      Gradation(33033, "OnGradientCircleTopLeft", 10, CentredGradient(radialW, radialB, Centre::kTopLeft)),
      Gradation(33034, "OnGradientFromBottomRight", 11, CentredGradient(squareW, squareB, Centre::kBottomRight)),
      Gradation(33035, "OnGradientFromTopRight", 12, CentredGradient(squareW, squareB, Centre::kTopRight)),
      // The dialog's modes 13 and 14 go with 33037 and 33036, in this order.
      Gradation(33037, "OnGradientFromBottomLeft", 13, CentredGradient(squareW, squareB, Centre::kBottomLeft)),
      Gradation(33036, "OnGradientFromTopLeft", 14, CentredGradient(squareW, squareB, Centre::kTopLeft)),
      Gradation(33038, "OnGradientCenterToFourSides", 15, CentredGradient(squareW, squareB, Centre::kMiddle)),
      FadeOut(33073, "OnFadeOutRight", 19, Fade(&C::FadeOutRight)),
      FadeOut(33074, "OnFadeOutDown", 20, Fade(&C::FadeOutDown)),
      FadeOut(33075, "OnFadeOutCircle", 21,
              Effect<CColorGradationDlg>([](CRkImage& image, const CColorGradationDlg& d) {
                image.FadeOutCircle(d.m_color2, d.m_color1, image.width / 2, image.height / 2, d.m_ratio);
              })),
      FadeOut(33076, "OnFadeOutLeft", 22, Fade(&C::FadeOutLeft)),
      FadeOut(33077, "OnFadeOutUp", 23, Fade(&C::FadeOutUp)),
  };
  return table;
}

}  // namespace

void RegisterTwoColorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
