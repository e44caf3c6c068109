#pragma once
// The random-polygon dialog: the fineness of the random triangle (mode 0)
// or quadrilateral (mode 1) mosaic, previewed on the detail region with the
// cells the region would get at the picture's proportions.
#include "dialogs/PreviewDialog.h"

class CRandomPolygonDlg : public PreviewDialog {
 public:
  explicit CRandomPolygonDlg(QWidget* parent = nullptr);

  // Set by the command before the modal loop: the mosaic, the picture's
  // size and the fineness range (a 25th to a half of the shorter side).
  int m_mode = -1;
  int m_imageWidth = 0;
  int m_imageHeight = 0;
  int m_fineMin = 0;
  int m_fineMax = 0;
  // Result: the number of cells across the picture.
  int m_fineness = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
