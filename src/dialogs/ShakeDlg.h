#pragma once
// The shake dialog: the direction of a multiple exposure, each pixel the
// mean of two or four copies of the picture five pixels away. It has no
// drag: a click in the overview moves the region there. The preview covers
// the whole detail pane, black where the picture does not reach.
#include "dialogs/PreviewDialog.h"

class CShakeDlg : public PreviewDialog {
 public:
  explicit CShakeDlg(QWidget* parent = nullptr);

  int m_direction = -1;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
  void OnLButtonDown(QPoint point) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;
};
