#pragma once
// The composite chooser: which line of the history composite mode blends
// with the current picture. It lists the history lines of the frame's list
// box, shows the chosen step scaled into its pane and accepts only a step of
// the current picture's size other than the one it opened on.
//
// The chosen step's snapshot is loaded into the background layer of the
// current image as soon as it is chosen (and when the dialog opens), so that
// after OK the background holds it; the composite command frees that layer
// after Cancel. A snapshot is loaded only when it has the picture's size, so
// the image's size never changes here.
#include <QImage>

#include "platform/ui/Dialog.h"

class CRkImage;

class CCompositeSelectDlg : public platform::Dialog {
 public:
  explicit CCompositeSelectDlg(QWidget* parent = nullptr);

  // The history line selected in the frame's list when the dialog opened;
  // -1 when none was.
  int m_current = -1;
  // The chosen line, whose snapshot the background holds; -1 while none is.
  int m_selected = -1;

  // What the pane shows (tests, screenshots).
  const QImage& Picture() const { return picture_; }

 protected:
  bool OnInitDialog() override;
  void Render() override;

 private:
  void OnSelchangeHistory();
  // Loads the snapshot of history line i into the background layer when it
  // has the picture's size; otherwise says why (when `report`) and leaves
  // the layer alone.
  bool LoadStep(int i, bool report);

  QImage picture_;
};
