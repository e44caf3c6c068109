#pragma once
// The moving spray dialog: a scatter whose strength grows across the picture
// in one of six directions, previewed on the whole picture in one large
// pane. The dialog takes most of the screen when it opens; the pane shows
// the picture at the largest scale not above 1 that fits. In the direction
// "指定ポイントから周辺へ" a click into the picture sets the centre.
#include <QPoint>
#include <vector>

#include "dialogs/PreviewDialog.h"

class QLabel;

class CSprayMoveDlg : public PreviewDialog {
 public:
  explicit CSprayMoveDlg(QWidget* parent = nullptr);

  // The clicked centre: picture column, and row counted from the bottom.
  int m_centerX = 0;
  int m_centerY = 0;
  // The chosen item of the direction list, 0 to 5.
  int m_direction = 0;
  int m_radius = 0;  // slider 1066

  // The prompt to click the centre, shown in direction 5.
  bool PromptShown() const;

  // Where the bottom row's controls go across a client area of the given
  // width: the direction label and list, the radius label, slider and echo,
  // OK and Cancel. The row keeps the places the original gave it from the
  // right edge while it fits, and otherwise starts at the left margin and
  // narrows the slider.
  struct Row {
    int directionLabel, list, radiusLabel, slider, sliderWidth, edit, ok, cancel;
  };
  static Row BottomRow(int clientWidth, int listWidth, int sliderWidth, int editWidth, int buttonWidth);

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
  void OnLButtonDown(QPoint point) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;

 private:
  void LayOut();
  void ShowPrompt();

  // The pane's pixels with their rows from the bottom, taken at the first
  // render and kept while the dialog lives (the pane keeps its size).
  previews::PreviewBuffer m_cache;
  QLabel* prompt_ = nullptr;
};
