/*
 * Random-polygon mosaic dialog with one fineness slider that echoes its value and renders on
 * commit. The command's members set the caption, the range and the opening position before the
 * dialog is shown.
 */
#include "dialogs/RandomPolygonDlg.h"

#include "dialogs/renderers/ShapeRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kFineness = 1066;
}  // namespace

CRandomPolygonDlg::CRandomPolygonDlg(QWidget* parent)
    : PreviewDialog(resources::kRandomPolygonTemplate, 1064, 1063, parent) {
  RenderOnRelease(kFineness);
  EchoSlider(kFineness, 1055);
}

void CRandomPolygonDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kFineness, m_fineness); }

bool CRandomPolygonDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Any mode other than 0 or 1 keeps the template's caption.
  if (m_mode == 0) setWindowTitle("ランダムな三角形");
  if (m_mode == 1) setWindowTitle("ランダムな四角形");
  SetSliderRange(kFineness, m_fineMin, m_fineMax);
  // The dialog opens at the midpoint by integer division, so a range of 4..50 opens at 27.
  SetSliderPos(kFineness, (m_fineMin + m_fineMax) / 2);
  return true;
}

bool CRandomPolygonDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                      previews::PreviewProgress&) {
  // The detail pane's width, not the clipped region's, sets the cells.
  const previews::CellCounts cells =
      previews::RandomPolygonCells(DetailRect().width(), GetSliderPos(kFineness), m_imageWidth, m_imageHeight);
  // The mode and the derived counts across and down go to the mosaic renderer.
  out = previews::RandomPolygonsPreview(region, m_mode, cells.across, cells.down);
  return true;
}
