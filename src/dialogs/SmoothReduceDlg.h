#pragma once
// The smooth-reduction dialog: the smaller size the picture shrinks to
// (kept in proportion while "アスペクト比を保つ" is checked) and the colour the
// reduction leaves out of its averages, picked by a click into the detail
// pane while "指定色を無視する" is checked. The detail pane shows the region
// as it is; OK is offered only for a size below the picture's in both
// directions.
#include "dialogs/PreviewDialog.h"

class QCheckBox;

class CSmoothReduceDlg : public PreviewDialog {
 public:
  explicit CSmoothReduceDlg(QWidget* parent = nullptr);

  // Result: the colour to leave out (red in the low byte), white unless one
  // was picked.
  COLORREF m_ignoredColor = RGB(255, 255, 255);
  // Set by the command to the picture's size; the results (1..30000).
  int m_height = 0;
  int m_width = 0;
  // What the last button press fell into: the overview, the picture in the
  // detail pane.
  int m_dragging = 0;
  int m_picking = 0;
  QCheckBox* m_pKeepAspect = nullptr;
  int m_updating = 0;
  QCheckBox* m_pIgnoreColor = nullptr;
  int m_editWidth = 0;
  int m_editHeight = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
  void OnLButtonDown(QPoint point) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;

 private:
  void OnChangeWidth();
  void OnChangeHeight();
  void UpdateOk();
  void OnAdvice();
};
