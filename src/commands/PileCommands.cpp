// The pile, random-tile and brightness-pile commands: one pile dialog in
// twelve modes, each command a history step with one of two pile effects
// chosen by the gloss. With gloss the ramp brightens towards the end the
// command names; without, it darkens towards the other end.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/PileDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"

namespace commands {
namespace {

using PileMethod = void (CRkImage::*)(int maxRun, double step, int band, int brighten);

enum class Kind { kPile, kRandomTile, kBrightnessPile };

// The effect of a pile dialog's answers: the gloss column's method with the
// longest run, the step in tenths and the band (random tiles only).
EffectCall PileEffect(Kind kind, PileMethod glossOn, PileMethod glossOff) {
  return Effect<CPileDlg>([=](CRkImage& image, const CPileDlg& d) {
    const bool tile = kind == Kind::kRandomTile;
    const double step = static_cast<double>(tile ? d.m_slider3 : d.m_slider2) * 0.1;
    const int band = tile ? d.m_slider2 : 1;
    const int brighten = d.m_gloss == 0 ? 1 : 0;
    (image.*(d.m_gloss == 0 ? glossOn : glossOff))(d.m_slider1, step, band, brighten);
  });
}

// Column forms step the bar once per column and once per row.
RangeCall WidthPlusHeight() {
  return [](const CRkImage& image, const platform::Dialog*) { return image.width + image.height; };
}

const std::vector<FilterCommand>& Table() {
  using I = CRkImage;
  using K = Kind;
  static const std::vector<FilterCommand> table = {
      {33003, "OnPileLeftToRight", "パイル（左から右へ）", kNoImageTest, Modal<CPileDlg>(0), TwiceHeight(),
       PileEffect(K::kPile, &I::PileRowsPeakRight, &I::PileRowsPeakLeft)},
      {33008, "OnPileRightToLeft", "パイル（右から左へ）", kNoImageTest, Modal<CPileDlg>(1), TwiceHeight(),
       PileEffect(K::kPile, &I::PileRowsPeakLeft, &I::PileRowsPeakRight)},
      {33009, "OnPileTopToBottom", "パイル（上から下へ）", kNoImageTest, Modal<CPileDlg>(2), WidthPlusHeight(),
       PileEffect(K::kPile, &I::PileColumnsPeakBottom, &I::PileColumnsPeakTop)},
      {33010, "OnPileBottomToTop", "パイル（下から上へ）", kNoImageTest, Modal<CPileDlg>(3), WidthPlusHeight(),
       PileEffect(K::kPile, &I::PileColumnsPeakTop, &I::PileColumnsPeakBottom)},
      {33011, "OnRandomTileLeftToRight", "ランダムタイル（左から右へ）", kNoImageTest, Modal<CPileDlg>(4),
       TwiceHeight(), PileEffect(K::kRandomTile, &I::PileRowsPeakRight, &I::PileRowsPeakLeft)},
      {33012, "OnRandomTileRightToLeft", "ランダムタイル（右から左へ）", kNoImageTest, Modal<CPileDlg>(5),
       TwiceHeight(), PileEffect(K::kRandomTile, &I::PileRowsPeakLeft, &I::PileRowsPeakRight)},
      {33013, "OnRandomTileTopToBottom", "ランダムタイル（上から下へ）", kNoImageTest, Modal<CPileDlg>(6),
       WidthPlusHeight(), PileEffect(K::kRandomTile, &I::PileColumnsPeakBottom, &I::PileColumnsPeakTop)},
      {33014, "OnRandomTileBottomToTop", "ランダムタイル（下から上へ）", kNoImageTest, Modal<CPileDlg>(7),
       WidthPlusHeight(), PileEffect(K::kRandomTile, &I::PileColumnsPeakTop, &I::PileColumnsPeakBottom)},
      {33052, "OnBrightnessPileLeftToRight", "明るさパイル（左から右へ）", kNoImageTest, Modal<CPileDlg>(8),
       TwiceHeight(), PileEffect(K::kBrightnessPile, &I::BrightnessPileRowsPeakRight, &I::BrightnessPileRowsPeakLeft)},
      {33053, "OnBrightnessPileRightToLeft", "明るさパイル（右から左へ）", kNoImageTest, Modal<CPileDlg>(9),
       TwiceHeight(), PileEffect(K::kBrightnessPile, &I::BrightnessPileRowsPeakLeft, &I::BrightnessPileRowsPeakRight)},
      {33054, "OnBrightnessPileTopToBottom", "明るさパイル（上から下へ）", kNoImageTest, Modal<CPileDlg>(10),
       WidthPlusHeight(),
       PileEffect(K::kBrightnessPile, &I::BrightnessPileColumnsPeakBottom, &I::BrightnessPileColumnsPeakTop)},
      {33055, "OnBrightnessPileBottomToTop", "明るさパイル（下から上へ）", kNoImageTest, Modal<CPileDlg>(11),
       WidthPlusHeight(),
       PileEffect(K::kBrightnessPile, &I::BrightnessPileColumnsPeakTop, &I::BrightnessPileColumnsPeakBottom)},
  };
  return table;
}

}  // namespace

void RegisterPileCommands(CLumarcDoc& doc, platform::CommandRouter& router) { RegisterFilterTable(doc, router, Table()); }

}  // namespace commands
