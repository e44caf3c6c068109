#pragma once
// The glass effect dialog: cells of slider 1066 "幅" by slider 1067 "長さ"
// pixels (3..30 each, opening at 10), shaped by the radio group "形状":
// 0 triangles (1059, checked on opening), 1 rhombi (1060), 2 hexagons
// (1061). In every cell the window's colours are sorted and laid back.
#include "dialogs/PreviewDialog.h"

class CGlassDlg : public PreviewDialog {
 public:
  explicit CGlassDlg(QWidget* parent = nullptr);

  int m_length = 0;
  int m_width = 0;
  int m_shape = -1;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
