#pragma once
// The widgets that dialog templates are built from, where Qt's own need a
// little more: a slider that reports its redraw and its release as the
// original's trackbar did, a list box that reports a change of its selection
// as the original's did, and a pane that shows a cached picture.
#include <QImage>
#include <QListWidget>
#include <QSlider>
#include <QWidget>

namespace platform {

class SliderCtrl : public QSlider {
  Q_OBJECT
 public:
  explicit SliderCtrl(Qt::Orientation orientation, QWidget* parent = nullptr);
  // Sets the range and clamps the position into it. The page (a click on
  // the channel) becomes a fifth of the range, at least 1, unless a page of
  // its own was set.
  void SetRange(int low, int high);

 signals:
  // Every change of the position, and once when the dialog opens.
  void drawn();
  // The end of a drag, a click on the channel, a keyboard or wheel change:
  // every committed value.
  void released();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // One notch of the wheel moves one line, whatever the desktop's lines per
  // notch; with Ctrl or Shift one page.
  void wheelEvent(QWheelEvent* e) override;

 private:
  int fittedPage_ = 0;  // the page SetRange set last
  int wheelRest_ = 0;   // the wheel's turn short of a notch
};

// A single-selection list box. A mouse press makes a line current before it
// selects it, so the current row alone says nothing of the selection: the
// change is reported once the line is selected, however it was chosen, and
// CurSel() reads the selection. A click on the line already selected is
// reported too, as the original list box did, so that a line whose showing
// failed can be tried again.
class ListBoxCtrl : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBoxCtrl(QWidget* parent = nullptr);
  // The selected line, -1 when none.
  int CurSel() const;

 signals:
  // The selection changed; changes made from code with the list's signals
  // blocked are not reported.
  void selChange();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool changedSincePress_ = false;
  bool doubleClicked_ = false;
};

// A static pane that the dialog draws into: it paints its cached picture at
// its top-left corner and leaves the rest to the dialog's background. Mouse
// input goes on to the dialog.
class PaneWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PaneWidget(QWidget* parent = nullptr, bool sunken = false);
  void SetImage(const QImage& image);
  void Clear();
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage image_;
  bool sunken_;
};

}  // namespace platform
