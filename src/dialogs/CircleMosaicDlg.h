#pragma once
// The circle mosaic dialog: radius and squareness (how far the averaging
// disc grows toward the corners of its square). The preview lays its
// squares and discs from the detail region's top-left pixel.
#include "dialogs/PreviewDialog.h"

class CCircleMosaicDlg : public PreviewDialog {
 public:
  explicit CCircleMosaicDlg(QWidget* parent = nullptr);

  int m_radius = 0;      // slider 1066
  int m_squareness = 0;  // slider 1067

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
