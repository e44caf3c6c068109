// The spray dialog commands and the moving spray command. Twenty-nine
// effects share one dialog, each command giving it its mode; the dialog's
// first slider (m_value1) and, where shown, its second (m_value2) or its
// drawing colour (m_color) become the effect's arguments. Pearl, haze, dull
// and soft glow build their own chain of layers from the result layer, so
// their step is written out beside the table.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/SprayDlg.h"
#include "dialogs/SprayMoveDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

using Dlg = CSprayDlg;

// The effect of one slider.
EffectCall One(void (CRkImage::*method)(int)) {
  return Effect<Dlg>([method](CRkImage& image, const Dlg& d) { (image.*method)(d.m_value1); });
}

// The effect of both sliders.
EffectCall Two(void (CRkImage::*method)(int, int)) {
  return Effect<Dlg>([method](CRkImage& image, const Dlg& d) { (image.*method)(d.m_value1, d.m_value2); });
}

// The effect of the first slider and the drawing colour.
EffectCall WithColor(void (CRkImage::*method)(int, COLORREF)) {
  return Effect<Dlg>([method](CRkImage& image, const Dlg& d) { (image.*method)(d.m_value1, d.m_color); });
}

// 0 to width + height.
RangeCall WidthPlusHeight() {
  return [](const CRkImage& image, const platform::Dialog*) { return image.width + image.height; };
}

// The moving spray by the chosen direction; a direction outside the list
// runs no effect and still records the step.
void SprayMove(CRkImage& image, const CSprayMoveDlg& d) {
  switch (d.m_direction) {
    case 0:
      image.SprayMoveRightToLeft(d.m_radius);
      break;
    case 1:
      image.SprayMoveLeftToRight(d.m_radius);
      break;
    case 2:
      image.SprayMoveTopToBottom(d.m_radius);
      break;
    case 3:
      image.SprayMoveBottomToTop(d.m_radius);
      break;
    case 4:
      image.SprayMoveFromCenter(d.m_radius);
      break;
    case 5:
      image.SprayMoveFromPoint(d.m_radius, d.m_centerX, d.m_centerY);
      break;
    default:
      break;
  }
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32911, "OnSprayUniform", "スプレー（均等）", kNoImageTest, Modal<Dlg>(0), TwiceHeight(),
       One(&CRkImage::SprayScatter)},
      {32912, "OnCutGlassGrid", "カットガラス（縦横）", kNoImageTest, Modal<Dlg>(1), TwiceHeight(),
       One(&CRkImage::CutGlassGrid)},
      {32913, "OnBlockGlass", "ブロックガラス", kNoImageTest, Modal<Dlg>(2), TwiceHeight(), One(&CRkImage::BlockGlass)},
      {32989, "OnSandPainting", "砂絵", kNoImageTest, Modal<Dlg>(3), TwiceHeight(), One(&CRkImage::SandArt)},
      {32990, "OnSprayHorizontal", "スプレー（水平）", kNoImageTest, Modal<Dlg>(4), TwiceHeight(),
       One(&CRkImage::SprayHorizontal)},
      {32991, "OnSprayVertical", "スプレー（垂直）", kNoImageTest, Modal<Dlg>(5), TwiceHeight(),
       One(&CRkImage::SprayVertical)},
      {32992, "OnSprayRisingRight", "スプレー（右上がり）", kNoImageTest, Modal<Dlg>(6), TwiceHeight(),
       One(&CRkImage::SprayRisingRight)},
      {32993, "OnSprayRisingLeft", "スプレー（左上がり）", kNoImageTest, Modal<Dlg>(7), TwiceHeight(),
       One(&CRkImage::SprayRisingLeft)},
      // The size, then the angle in degrees as the slider holds it.
      {32994, "OnSprayAngle", "スプレー（任意の角度）", kNoImageTest, Modal<Dlg>(8), TwiceHeight(),
       Two(&CRkImage::SprayAngle)},
      // The lines are streaks one line wide, whatever the hidden second
      // slider holds.
      {32997, "OnLineHorizontal", "ライン（水平）", kNoImageTest, Modal<Dlg>(9), TwiceHeight(),
       Effect<Dlg>([](CRkImage& image, const Dlg& d) { image.StreaksHorizontal(d.m_value1, 1); })},
      {32998, "OnLineVertical", "ライン（垂直）", kNoImageTest, Modal<Dlg>(10), WidthPlusHeight(),
       Effect<Dlg>([](CRkImage& image, const Dlg& d) { image.StreaksVertical(d.m_value1, 1); })},
      // Radius, then roughness.
      {33000, "OnOilPainting", "油絵", kNoImageTest, Modal<Dlg>(11), TwiceHeight(), Two(&CRkImage::OilPainting)},
      // In both random mosaics the first slider measures along the runs and
      // the second across them, whatever their labels say.
      {33001, "OnMosaicRandomHorizontal", "ランダム（横）", kNoImageTest, Modal<Dlg>(12), TwiceHeight(),
       Two(&CRkImage::StreaksHorizontal)},
      {33002, "OnMosaicRandomVertical", "ランダム（縦）", kNoImageTest, Modal<Dlg>(13), TwiceHeight(),
       Two(&CRkImage::StreaksVertical)},
      {33004, "OnCutGlassHorizontal", "カットガラス（水平）", kNoImageTest, Modal<Dlg>(14), TwiceHeight(),
       One(&CRkImage::CutGlassHorizontal)},
      {33005, "OnCutGlassVertical", "カットガラス（垂直）", kNoImageTest, Modal<Dlg>(15), TwiceHeight(),
       One(&CRkImage::CutGlassVertical)},
      {33017, "OnNoiseFullColor", "ノイズ（全面カラー）", kNoImageTest, Modal<Dlg>(16), TwiceHeight(),
       One(&CRkImage::AddNoiseColor)},
      {33018, "OnNoiseFullGray", "ノイズ（全面グレー）", kNoImageTest, Modal<Dlg>(17), TwiceHeight(),
       One(&CRkImage::AddNoiseGray)},
      // Threshold, then the amount added to the darker pixel.
      {33021, "OnEdgeShaded", "エッジ（濃淡で描く）", kNoImageTest, Modal<Dlg>(18), TwiceHeight(),
       Two(&CRkImage::EdgeShaded)},
      {33022, "OnEdgeGivenColor", "エッジ（指定色で描く）", kNoImageTest, Modal<Dlg>(19), TwiceHeight(),
       WithColor(&CRkImage::EdgeInColor)},
      {33047, "OnSandPaintingWhiteBase", "砂絵（単一色・白ベース）", kNoImageTest, Modal<Dlg>(20), TwiceHeight(),
       WithColor(&CRkImage::SandMonoOnWhite)},
      {33048, "OnSandPaintingBlackBase", "砂絵（単一色・黒ベース）", kNoImageTest, Modal<Dlg>(21), TwiceHeight(),
       WithColor(&CRkImage::SandMonoOnBlack)},
      // Scatter size, then sensitivity.
      {33067, "OnSprayContour", "スプレー（輪郭）", kNoImageTest, Modal<Dlg>(26), TwiceHeight(),
       Two(&CRkImage::SprayOutline)},
      {33068, "OnEdgeOwnColor", "エッジ（カラーで描く）", kNoImageTest, Modal<Dlg>(27), TwiceHeight(),
       One(&CRkImage::EdgeInImageColor)},
      {33069, "OnSprayWhite", "スプレー（白く）", kNoImageTest, Modal<Dlg>(28), TwiceHeight(),
       One(&CRkImage::SprayWhite)},
      {32996, "OnSprayMove", "スプレー（移動）", kNoImageTest, Modal<CSprayMoveDlg>(), TwiceHeight(),
       Effect<CSprayMoveDlg>(SprayMove)},
  };
  return table;
}

// Pearl, haze, dull and soft glow: the effect copies the result layer into
// the background and an overlay itself and frees both, so the step neither
// copies nor expects a background; the dialog goes as soon as the effect has
// its argument.
struct SoftFocusCommand {
  int id;
  int mode;
  const char* text;
  void (CRkImage::*effect)(int);
};

const SoftFocusCommand kSoftFocus[] = {
    {33062, 22, "パール", &CRkImage::Pearl},
    {33063, 23, "もやをかける", &CRkImage::Haze},
    {33064, 24, "くすませる", &CRkImage::Dull},
    {33065, 25, "ほんのり光る", &CRkImage::SoftGlow},
};

void OnSoftFocus(CLumarcDoc& doc, const SoftFocusCommand& command) {
  if (!doc.m_pImage) return;
  auto dialog = Modal<Dlg>(command.mode)();
  if (!dialog || !doc.m_pImage) return;
  const int size = static_cast<const Dlg&>(*dialog).m_value1;
  CRkImage& image = *doc.m_pImage;
  HistoryStep step(doc);
  step.Begin(9 * image.height);
  step.SetStatus(command.text);
  step.MarkScratch(kScratchBackground | kScratchOver);
  (image.*command.effect)(size);
  dialog.reset();
  image.FreeBackground();
  step.Record(command.text);
}

}  // namespace

void RegisterSprayCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  for (const SoftFocusCommand& command : kSoftFocus)
    router.On(command.id, [&doc, command] { OnSoftFocus(doc, command); });
}

}  // namespace commands
