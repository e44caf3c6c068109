#pragma once
// The chocolate-bar dialog: block width and length, bevel depth, the
// light-and-dark amount "陰陽" (raising the lit bevels and lowering the
// shaded ones by the same value), the feed and its direction. The preview
// lays its blocks from the detail region's top-left pixel.
#include "dialogs/PreviewDialog.h"

class CChocolateDlg : public PreviewDialog {
 public:
  explicit CChocolateDlg(QWidget* parent = nullptr);

  int m_width = 0;           // slider 1066
  int m_length = 0;          // slider 1067
  int m_depth = 0;           // slider 1068
  int m_shade = 0;           // slider 1069, "陰陽"
  int m_feed = 0;            // slider 1070
  int m_feedDirection = -1;  // radio group 1059: 0 横送り, 1 縦送り

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
