// The mosaic commands: chocolate bar, cylinder, crystal, circles, beads and
// the two weaves, each one history step around its cell mosaic. A radio
// value that names no variant records the step with the picture unchanged.
// Light values reach the effects as doubles, shade values in tenths.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/BeadsDlg.h"
#include "dialogs/ChocolateDlg.h"
#include "dialogs/CircleMosaicDlg.h"
#include "dialogs/CrystalDlg.h"
#include "dialogs/CylinderDlg.h"
#include "dialogs/TwillDlg.h"
#include "image/RkImage.h"

namespace commands {
namespace {

double Tenths(int value) { return static_cast<double>(value) * 0.1; }

void Chocolate(CRkImage& image, const CChocolateDlg& d) {
  // The one "陰陽" value is both the light and the dark amount.
  const auto lightDark = static_cast<short>(d.m_shade);
  if (d.m_feedDirection == 0)
    image.MosaicChocolateHorizontalFeed(d.m_width, d.m_length, d.m_depth, lightDark, lightDark, d.m_feed);
  if (d.m_feedDirection == 1)
    image.MosaicChocolateVerticalFeed(d.m_width, d.m_length, d.m_depth, lightDark, lightDark, d.m_feed);
}

void Cylinder(CRkImage& image, const CCylinderDlg& d) {
  // Roundness 0 "縦" shades along the cell's length, 1 "横" across its width.
  if (d.m_roundDirection != 0 && d.m_roundDirection != 1) return;
  const bool acrossWidth = d.m_roundDirection == 1;
  const double light = static_cast<double>(d.m_light);
  if (d.m_feedDirection == 0)
    image.MosaicCylinderHorizontalFeed(d.m_width, d.m_length, light, Tenths(d.m_shade), acrossWidth, d.m_feed);
  if (d.m_feedDirection == 1)
    image.MosaicCylinderVerticalFeed(d.m_width, d.m_length, light, Tenths(d.m_shade), acrossWidth, d.m_feed);
}

void Crystal(CRkImage& image, const CCrystalDlg& d) {
  const double light = static_cast<double>(d.m_light);
  if (d.m_type == 0) image.MosaicCrystalUp(d.m_radius, light, Tenths(d.m_shade));
  if (d.m_type == 1) image.MosaicCrystalDown(d.m_radius, light, Tenths(d.m_shade));
}

void Beads(CRkImage& image, const CBeadsDlg& d) {
  const double light = static_cast<double>(d.m_slider2);
  if (d.m_overlap == 1) image.MosaicBeadsDouble(d.m_slider1, light, Tenths(d.m_slider3), d.m_slider4);
  if (d.m_overlap == 0) image.MosaicBeadsSingle(d.m_slider1, light, Tenths(d.m_slider3), d.m_slider4);
}

// The weave's type number of each type button (in the dialog's order), and
// whether it takes the finer shade factor 1/255.
struct WeaveType {
  int type;
  bool fine;
};
constexpr WeaveType kWeaveTypes[12] = {{5, false}, {4, false}, {10, false}, {9, false}, {2, false},  {3, false},
                                       {7, false}, {8, false}, {1, true},   {6, true},  {11, false}, {12, false}};

void Weave(CRkImage& image, const CTwillDlg& d, bool diagonal) {
  if (d.m_type < 0 || d.m_type > 11) return;
  const WeaveType& t = kWeaveTypes[d.m_type];
  const double shade = static_cast<double>(d.m_shade) * (t.fine ? 1.0 / 255 : 0.1);
  const double light = static_cast<double>(d.m_light);
  if (diagonal) {
    image.MosaicWeaveDiagonal(d.m_radius, light, shade, t.type);
  } else {
    image.MosaicWeaveCross(d.m_radius, light, shade, t.type);
  }
}

RangeCall ThriceHeight() {
  return [](const CRkImage& image, const platform::Dialog*) { return 3 * image.height; };
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32858, "OnMosaicChocolate", "板チョコ", kNoImageTest, Modal<CChocolateDlg>(), TwiceHeight(),
       Effect<CChocolateDlg>(Chocolate)},
      {32861, "OnMosaicCylinder", "円筒", kNoImageTest, Modal<CCylinderDlg>(), TwiceHeight(),
       Effect<CCylinderDlg>(Cylinder)},
      {32862, "OnMosaicCrystal", "結晶", kNoImageTest, Modal<CCrystalDlg>(), TwiceHeight(),
       Effect<CCrystalDlg>(Crystal)},
      {32860, "OnMosaicCircle", "円形", kNoImageTest, Modal<CCircleMosaicDlg>(), ThriceHeight(),
       Effect<CCircleMosaicDlg>(
           [](CRkImage& image, const CCircleMosaicDlg& d) { image.MosaicCircles(d.m_radius, d.m_squareness); })},
      {32859, "OnMosaicBeads", "ビーズ", kNoImageTest, Modal<CBeadsDlg>(), TwiceHeight(), Effect<CBeadsDlg>(Beads)},
      {32863, "OnMosaicWeaveDiagonal", "斜め組織", kNoImageTest, Modal<CTwillDlg>(1), TwiceHeight(),
       Effect<CTwillDlg>([](CRkImage& image, const CTwillDlg& d) { Weave(image, d, true); })},
      {32864, "OnMosaicWeaveCross", "縦横組織", kNoImageTest, Modal<CTwillDlg>(0), TwiceHeight(),
       Effect<CTwillDlg>([](CRkImage& image, const CTwillDlg& d) { Weave(image, d, false); })},
  };
  return table;
}

}  // namespace

void RegisterMosaicCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
