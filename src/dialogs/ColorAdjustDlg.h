#pragma once
// The colour adjust dialog: three slider values for five colour corrections,
// chosen by the mode the command sets: 1 colour balance, 2 cyan, magenta
// and yellow, 3 hue, saturation and brightness, 4 mean colour, 5 gamma. The
// detail pane shows the correction of the region. The buttons that narrow
// and widen a slider's range stay hidden, as the template has them.
#include <array>
#include <optional>

#include "dialogs/PreviewDialog.h"

class CColorAdjustDlg : public PreviewDialog {
 public:
  explicit CColorAdjustDlg(QWidget* parent = nullptr);

  int m_slider1 = 0;
  int m_slider2 = 0;
  int m_slider3 = 0;
  int m_mode = 0;

  // The handlers of the reset, narrow ("詳細") and widen ("拡張") buttons;
  // slider 0, 1, 2 is 1066, 1067, 1068.
  void OnReset();
  void OnNarrow(int slider);
  void OnWiden(int slider);

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  // Ranges, positions, labels and caption of the mode; false for a mode
  // outside 1..5.
  bool SetUpMode();
  void SetRangeLabel(int slider);

  std::optional<std::array<int, 3>> means_;
};
