#pragma once
// The polygon mosaic dialog: the side length of the regular triangles
// (mode 0), rhombi (1) or hexagons (2). The preview lays its cells from the
// detail region's top-left pixel.
#include "dialogs/PreviewDialog.h"

class CPolygonMosaicDlg : public PreviewDialog {
 public:
  explicit CPolygonMosaicDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_side = 0;  // slider 1066

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
