#pragma once
// The square pyramid dialog. Sliders 1066 "幅" and 1067 "長さ" the block
// size in units of 4 pixels (1..50, opening at 10); sliders 1068 and 1069
// the apex inside the block in pixels, from the left and from the bottom,
// each ranging from the block slider's position to three times it (so the
// apex stays in the middle half of the block) and opening at 20. The
// ranges follow the block size whenever a block slider is committed.
#include "dialogs/PreviewDialog.h"

class CPyramidDlg : public PreviewDialog {
 public:
  explicit CPyramidDlg(QWidget* parent = nullptr);

  int m_blockWidth = 0;
  int m_blockLength = 0;
  int m_centreX = 0;
  int m_centreY = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void FitCentreRanges();
};
