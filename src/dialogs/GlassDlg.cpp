/*
 * Runs the glass effect dialog on the preview frame. Its two sliders and three shape radios each
 * trigger a new preview. OnInitDialog sets the sliders' ranges and positions and checks the first
 * shape. RenderPreview reads the live controls rather than the DDX members, so the preview follows
 * positions that have not yet been exchanged.
 */
#include "dialogs/GlassDlg.h"

#include "dialogs/renderers/PaintingGlassRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidth = 1066;
constexpr int kLength = 1067;
constexpr int kTriangles = 1059;
constexpr int kRhombi = 1060;
constexpr int kHexagons = 1061;
}  // namespace

CGlassDlg::CGlassDlg(QWidget* parent) : PreviewDialog(resources::kGlassTemplate, 1064, 1063, parent) {
  EchoSlider(kWidth, 1055);
  EchoSlider(kLength, 1056);
  RenderOnRelease(kWidth);
  RenderOnRelease(kLength);
  for (int id : {kTriangles, kRhombi, kHexagons}) RenderOnClick(id);
}

void CGlassDlg::DoDataExchange(platform::DataExchange& dx) {
  // The radio group starts at kTriangles, so m_shape comes out as 0, 1 or 2 in the order of the
  // three ids.
  platform::DDX_Slider(dx, kLength, m_length);
  platform::DDX_Slider(dx, kWidth, m_width);
  platform::DDX_Radio(dx, kTriangles, m_shape);
}

bool CGlassDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kWidth, 3, 30);
  SetSliderRange(kLength, 3, 30);
  SetSliderPos(kWidth, 10);
  SetSliderPos(kLength, 10);
  SetCheck(kTriangles, 1);
  return true;
}

bool CGlassDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  const int cw = GetSliderPos(kWidth);
  const int a = GetSliderPos(kLength);
  effects::GlassShape shape;
  // The rhombus radio maps to GlassShape::kDiamonds. With no radio checked, no preview is produced
  // and false is returned.
  if (IsChecked(kTriangles))
    shape = effects::GlassShape::kTriangles;
  else if (IsChecked(kRhombi))
    shape = effects::GlassShape::kDiamonds;
  else if (IsChecked(kHexagons))
    shape = effects::GlassShape::kHexagons;
  else
    return false;
  out = previews::GlassPreview(region, shape, cw, a);
  return true;
}
