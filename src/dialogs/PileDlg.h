#pragma once
// The pile dialog: the longest run, the brightness step (or the band
// thickness) and the gloss of twelve effects, chosen by the mode the command
// sets: 0-3 pile, 4-7 random tile, 8-11 brightness pile, each left to right,
// right to left, top to bottom and bottom to top. The preview runs the
// mode's renderer on the detail region at every render outside a drag.
#include "dialogs/PreviewDialog.h"

class CPileDlg : public PreviewDialog {
 public:
  explicit CPileDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  // Slider 1066: the longest run.
  int m_slider1 = 0;
  // Slider 1067: the brightness step x 10; the band thickness in the
  // random-tile modes.
  int m_slider2 = 0;
  // Slider 1068: the brightness step x 10 of the random-tile modes.
  int m_slider3 = 0;
  // 0 "光沢あり", 1 "光沢なし".
  int m_gloss = -1;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
