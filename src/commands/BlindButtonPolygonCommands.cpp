// The blinds, button and random-polygon commands: each asks its dialog and
// runs one effect as one history step.
#include <algorithm>

#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/BlindDlg.h"
#include "dialogs/ButtonBevelDlg.h"
#include "dialogs/RandomPolygonDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// A step of the blinds: the slider's tenths, as the effects take them.
double Strength(int position) { return position * 0.1; }

// The random-polygon dialog of the mosaic `mode`, told the picture's size
// and the fineness range (a 25th to a half of the shorter side) before the
// modal loop.
DialogCall RandomPolygonDialog(CLumarcDoc& doc, int mode) {
  return [&doc, mode]() -> std::unique_ptr<platform::Dialog> {
    const CRkImage& image = *doc.m_pImage;
    const int shorter = std::min(image.width, image.height);
    auto dialog = std::make_unique<CRandomPolygonDlg>();
    dialog->m_mode = mode;
    dialog->m_fineMax = shorter / 2;
    dialog->m_fineMin = shorter / 25;
    dialog->m_imageWidth = image.width;
    dialog->m_imageHeight = image.height;
    if (dialog->DoModal() == platform::IDCANCEL) return nullptr;
    return dialog;
  };
}

// The mosaic's grid: the fineness across, the rows in the picture's
// proportions. A picture under 25 pixels on its shorter side allows a
// fineness of 0, and a wide picture at a low fineness gets no row: the grid
// has at least one column and one row.
struct Grid {
  int columns;
  int rows;
};
Grid PolygonGrid(const CRkImage& image, const platform::Dialog* dialog) {
  const int fineness = static_cast<const CRandomPolygonDlg&>(*dialog).m_fineness;
  const long long rows = static_cast<long long>(fineness) * image.height / std::max(image.width, 1);
  return Grid{std::max(fineness, 1), static_cast<int>(std::max(rows, 1LL))};
}

RangeCall PolygonRange() {
  return [](const CRkImage& image, const platform::Dialog* dialog) {
    const Grid g = PolygonGrid(image, dialog);
    return g.columns * g.rows + image.height;
  };
}

EffectCall PolygonEffect(void (CRkImage::*mosaic)(int, int)) {
  return [mosaic](CRkImage& image, const platform::Dialog* dialog) {
    const Grid g = PolygonGrid(image, dialog);
    (image.*mosaic)(g.columns, g.rows);
  };
}

// A blind of one pattern, from its dialog's width and first step.
EffectCall Blind(void (CRkImage::*blind)(int, double)) {
  return Effect<CBlindDlg>(
      [blind](CRkImage& image, const CBlindDlg& d) { (image.*blind)(d.m_width, Strength(d.m_brightness1)); });
}

// A blind of two patterns, the second with the second step.
EffectCall DoubleBlind(void (CRkImage::*blind)(int, double, double)) {
  return Effect<CBlindDlg>([blind](CRkImage& image, const CBlindDlg& d) {
    (image.*blind)(d.m_width, Strength(d.m_brightness1), Strength(d.m_brightness2));
  });
}

std::vector<FilterCommand> Table(CLumarcDoc& doc) {
  return {
      {32930, "OnBlindVertical", "ブラインド（縦方向）", kImageTest, Modal<CBlindDlg>(1), TwiceHeight(),
       Blind(&CRkImage::BlindVertical)},
      {32931, "OnBlindHorizontal", "ブラインド（横方向）", kImageTest, Modal<CBlindDlg>(0), TwiceHeight(),
       Blind(&CRkImage::BlindHorizontal)},
      // The two diagonal blinds close their history text with a half-width
      // parenthesis, the crossed ones with a full-width one.
      {32932, "OnBlindLeftDiagonal", "ブラインド（左斜め)", kImageTest, Modal<CBlindDlg>(2), TwiceHeight(),
       Blind(&CRkImage::BlindLeftDiagonal)},
      {32933, "OnBlindRightDiagonal", "ブラインド（右斜め)", kImageTest, Modal<CBlindDlg>(3), TwiceHeight(),
       Blind(&CRkImage::BlindRightDiagonal)},
      {32937, "OnBlindCross", "ブラインド（縦横）", kImageTest, Modal<CBlindDlg>(4), TwiceHeight(),
       DoubleBlind(&CRkImage::BlindCross)},
      {32938, "OnBlindBothDiagonals", "ブラインド（両斜め）", kImageTest, Modal<CBlindDlg>(5), TwiceHeight(),
       DoubleBlind(&CRkImage::BlindBothDiagonals)},
      {32934, "OnButtonBevel", "ボタン", kImageTest, Modal<CButtonBevelDlg>(), TwiceHeight(),
       Effect<CButtonBevelDlg>([](CRkImage& image, const CButtonBevelDlg& d) {
         image.ButtonBevel(d.m_height, d.m_leftRight, d.m_topBottom);
       })},
      {32940, "OnMosaicRandomTriangles", "ランダムな三角形", kImageTest, RandomPolygonDialog(doc, 0), PolygonRange(),
       PolygonEffect(&CRkImage::MosaicRandomTriangles)},
      {32941, "OnMosaicRandomQuads", "ランダムな四角形", kImageTest, RandomPolygonDialog(doc, 1), PolygonRange(),
       PolygonEffect(&CRkImage::MosaicRandomQuads)},
  };
}

}  // namespace

void RegisterBlindButtonPolygonCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table(doc));
}

}  // namespace commands
