/*
 * A preview dialog for the shake filter, where six radio buttons pick a direction and each click
 * on one re-renders. The detail region is moved by a click in the overview pane, not by a drag.
 * RenderPreview passes the region, the detail pane's size and the checked direction's index to the
 * shake renderer, along with the progress that the bar 1186 shows.
 */
#include "dialogs/ShakeDlg.h"

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "image/RkImage.h"
#include "resources/FilterTemplates.h"

namespace {
// "水平", "垂直", "右斜め", "左斜め", "縦横四方", "斜め四方".
constexpr int kDirections[6] = {1059, 1060, 1061, 1062, 1187, 1188};
}  // namespace

CShakeDlg::CShakeDlg(QWidget* parent) : PreviewDialog(resources::kShakeTemplate, 1064, 1063, parent) {
  for (int id : kDirections) RenderOnClick(id);
  UseProgressBar(1186);
}

void CShakeDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Radio(dx, kDirections[0], m_direction); }

bool CShakeDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Checking the first direction here gives the first preview a direction to render.
  SetCheck(kDirections[0], 1);
  return true;
}

void CShakeDlg::OnLButtonDown(QPoint) {}
void CShakeDlg::OnMouseMove(QPoint) {}

void CShakeDlg::OnLButtonUp(QPoint point) {
  // A click, not a drag: the region's lower-left corner goes to the point,
  // kept inside the picture; the panes follow only when it moved.
  const QRect pane = OverviewRect();
  CRkImage* image = Source();
  if (!image || !pane.contains(point)) return;
  const float s = previews::OverviewScale(pane.width(), pane.height(), image->width, image->height);
  const QRect detail = DetailRect();
  const previews::Corner c = previews::RegionCornerAt(point.x() - pane.left(), point.y() - pane.top(), s,
                                                      detail.width(), detail.height(), image->width, image->height);
  // A click that lands on the same corner requests no render.
  if (c.x == m_previewX && c.y == m_previewY) return;
  m_previewX = c.x;
  m_previewY = c.y;
  RequestRender();
}

bool CShakeDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress& progress) {
  int direction = -1;
  // The direction is the index of the first checked button in kDirections order; with none
  // checked, no preview is drawn.
  for (int i = 0; i < 6 && direction < 0; ++i)
    if (IsChecked(kDirections[i])) direction = i;
  if (direction < 0) return false;
  const QRect detail = DetailRect();
  out = previews::ShakePreview(region, detail.width(), detail.height(), direction, progress);
  return true;
}
