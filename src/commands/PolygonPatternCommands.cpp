// The polygon mosaic and pattern commands: triangles, rhombi and hexagons of
// the cell's mean colour, and the seven disc and sphere patterns on a
// hexagonal grid, each one history step. The pattern dialog's modes follow
// the menu (discs, spheres, textured spheres, raised, textured discs,
// honeycomb, textured honeycomb), not the order of the command ids.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/PatternDlg.h"
#include "dialogs/PolygonMosaicDlg.h"
#include "image/RkImage.h"

namespace commands {
namespace {

// The disc radius as a fraction of the spacing, in floating point.
double Ratio(const CPatternDlg& d) { return static_cast<double>(d.m_radius) / d.m_spacing; }

const std::vector<FilterCommand>& Table() {
  using P = const CPatternDlg&;
  static const std::vector<FilterCommand> table = {
      {32957, "OnMosaicTriangles", "正三角形", kNoImageTest, Modal<CPolygonMosaicDlg>(0), TwiceHeight(),
       Effect<CPolygonMosaicDlg>([](CRkImage& image, const CPolygonMosaicDlg& d) { image.TileTriangles(d.m_side); })},
      {32958, "OnMosaicDiamonds", "ひし形", kNoImageTest, Modal<CPolygonMosaicDlg>(1), TwiceHeight(),
       Effect<CPolygonMosaicDlg>([](CRkImage& image, const CPolygonMosaicDlg& d) { image.TileDiamonds(d.m_side); })},
      {32959, "OnMosaicHexagons", "正六角形", kNoImageTest, Modal<CPolygonMosaicDlg>(2), TwiceHeight(),
       Effect<CPolygonMosaicDlg>([](CRkImage& image, const CPolygonMosaicDlg& d) { image.TileHexagons(d.m_side); })},
      {32960, "OnPatternDiscs", "円板", kNoImageTest, Modal<CPatternDlg>(0), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternDiscs(d.m_spacing, Ratio(d), d.m_bgRed, d.m_bgGreen, d.m_bgBlue);
       })},
      // The sphere and raised patterns take the shade before the brightness.
      {32961, "OnPatternSpheres", "球", kNoImageTest, Modal<CPatternDlg>(1), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternSpheres(d.m_spacing, d.m_shade, d.m_brightness, Ratio(d), d.m_bgRed, d.m_bgGreen, d.m_bgBlue,
                              d.m_lightPos);
       })},
      {32963, "OnPatternSpheresTextured", "柄入りの球", kNoImageTest, Modal<CPatternDlg>(2), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternSpheresTextured(d.m_spacing, d.m_shade, d.m_brightness, Ratio(d), d.m_bgRed, d.m_bgGreen,
                                      d.m_bgBlue, d.m_lightPos);
       })},
      {32962, "OnPatternRaised", "丸く盛上げる", kNoImageTest, Modal<CPatternDlg>(3), TwiceHeight(),
       Effect<CPatternDlg>(
           [](CRkImage& image, P d) { image.PatternRaised(d.m_spacing, d.m_shade, d.m_brightness, Ratio(d)); })},
      {32964, "OnPatternDiscsTextured", "柄入りの円板", kNoImageTest, Modal<CPatternDlg>(4), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternDiscsTextured(d.m_spacing, Ratio(d), d.m_bgRed, d.m_bgGreen, d.m_bgBlue);
       })},
      // The honeycombs: the radius slider gives the cell size, the ratio is
      // 1.1 and the light stays in the centre; the background colour is the
      // one last stored, which these modes do not show.
      {32965, "OnPatternHoneycomb", "蜂の巣", kNoImageTest, Modal<CPatternDlg>(5), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternSpheres(d.m_radius, d.m_shade, d.m_brightness, 1.1, d.m_bgRed, d.m_bgGreen, d.m_bgBlue, 0);
       })},
      {32966, "OnPatternHoneycombTextured", "柄入りの蜂の巣", kNoImageTest, Modal<CPatternDlg>(6), TwiceHeight(),
       Effect<CPatternDlg>([](CRkImage& image, P d) {
         image.PatternSpheresTextured(d.m_radius, d.m_shade, d.m_brightness, 1.1, d.m_bgRed, d.m_bgGreen, d.m_bgBlue,
                                      0);
       })},
  };
  return table;
}

}  // namespace

void RegisterPolygonPatternCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
