#pragma once
// The button dialog: the width of the bevel's bands and the brightness of
// the left-right and top-bottom pairs, previewed over the whole picture
// scaled into one pane.
#include "dialogs/PreviewDialog.h"

class CButtonBevelDlg : public PreviewDialog {
 public:
  explicit CButtonBevelDlg(QWidget* parent = nullptr);

  // Results: the band width in picture pixels (0 to half the shorter side)
  // and the two brightness changes (-255..255).
  int m_height = 0;
  int m_leftRight = 0;
  int m_topBottom = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
