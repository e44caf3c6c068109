#pragma once
// The dialog base: builds a modal dialog from a template table, finds its
// controls by id, exchanges data between members and controls, and routes the
// controls' notifications and the mouse on its client area to the dialog's
// own logic. Under the test script a modal dialog applies its answer through
// its real widgets and closes itself with OK or Cancel.
#include <QDialog>
#include <QFont>
#include <QPoint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"

class QButtonGroup;
class QGroupBox;

namespace platform {

class Dialog;

// The font of dialogs and bars: a Japanese UI font at the given points.
QFont DialogFont(int points = 9);

// One pass of data exchange: into the controls (save = false) or out of them
// with validation (save = true). A failed validation shows its message once
// and stops the pass.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool save) : dialog_(dialog), save_(save) {}
  bool saving() const { return save_; }
  bool failed() const { return failed_; }
  Dialog& dialog() { return dialog_; }
  void Fail(int id, const std::string& message);
  int lastId = 0;  // the control of the last exchange, for range checks

 private:
  Dialog& dialog_;
  bool save_;
  bool failed_ = false;
};

void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, double& value);
void DDX_Text(DataExchange& dx, int id, std::string& value);
// Range check of the value just exchanged (only when saving).
void DDV_MinMaxInt(DataExchange& dx, int value, int low, int high);
void DDX_Slider(DataExchange& dx, int id, int& value);
void DDX_Check(DataExchange& dx, int id, int& value);
// Index of the checked radio of the group that starts at firstId; -1 for none.
void DDX_Radio(DataExchange& dx, int firstId, int& value);
void DDX_CBIndex(DataExchange& dx, int id, int& value);
void DDX_LBIndex(DataExchange& dx, int id, int& value);

enum class Notify { Clicked, Change, SliderDraw, SliderReleased, SelChange, DblClk };

class Dialog : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog(const DialogTemplate& templ, QWidget* parent = nullptr);
  ~Dialog() override;

  // Runs the dialog modally; IDOK or IDCANCEL.
  int DoModal();
  const DialogTemplate& Template() const { return templ_; }

  QWidget* GetDlgItem(int id) const;
  // The widgets of the template's controls, in the template's order (the
  // statics without an id too).
  const std::vector<QWidget*>& Controls() const { return controls_; }
  template <typename T>
  T* Item(int id) const {
    return qobject_cast<T*>(GetDlgItem(id));
  }

  // Control access.
  std::string GetItemText(int id) const;
  void SetItemText(int id, const std::string& text);
  int GetSliderPos(int id) const;
  void SetSliderPos(int id, int pos);
  void SetSliderRange(int id, int low, int high);
  int IsChecked(int id) const;
  void SetCheck(int id, int state);
  void EnableItem(int id, bool enable);
  void ShowItem(int id, bool show);
  // Control rectangle in the dialog's client coordinates (pixels).
  QRect ItemRect(int id) const;

  // Notification routing, the message map of a dialog.
  void Connect(int id, Notify notification, std::function<void()> handler);

  bool UpdateData(bool saveAndValidate = true);

  // Sets a control as a user would, so its notifications run: edit text,
  // slider position (then released), check box state, radio (checked when
  // the value is not 0), list or combo index.
  void ApplyValue(int id, const std::string& value);
  // Presses OK or Cancel as the user would.
  void ClickOk();
  void ClickCancel();

  // The mouse holds a capture on the dialog between SetCapture and
  // ReleaseCapture (or the button's release).
  void SetCapture() { capture_ = true; }
  void ReleaseCapture() { capture_ = false; }
  bool HasCapture() const { return capture_; }

  // Asks for the dialog's panes to be rendered again; coalesced and run from
  // the event loop, or at once by FlushRender.
  void RequestRender();
  void FlushRender();

 protected:
  virtual void DoDataExchange(DataExchange& dx);
  // Runs after the controls exist and before the dialog shows; the base
  // exchanges the members into the controls.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void Render() {}
  virtual void OnLButtonDown(QPoint) {}
  virtual void OnMouseMove(QPoint) {}
  virtual void OnLButtonUp(QPoint) {}

  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void Build();
  // Fits every control's text (when the dialog is built, when it shows, when
  // it shows or hides a control): a control whose text would be cut grows,
  // and leaves its place only where another control is in the way. A
  // control the dialog has moved keeps its new place as its own. SetItemText
  // fits the one control it writes.
  void FitControls();
  void FitControl(size_t i);
  void FitControl(QWidget* w);
  // The nearest place for control i grown to `size` that lies in the dialog,
  // inside the frame of its group box and clear of every other control; null
  // when none is. `overFrame`: in its group box, over the frame's lines if it
  // must.
  QRect FindPlace(size_t i, QSize size, bool overFrame = false) const;
  // `growing`: the group box of control i that may grow to hold r; r need
  // only lie below its title.
  bool IsClear(size_t i, const QRect& r, const QGroupBox* growing = nullptr, bool overFrame = false) const;
  // A group box's place, grown upward where its title's line would reach a
  // control inside it.
  QRect FitGroupBox(size_t i) const;
  // For control i grown to `size` with no room in its group box: the clear
  // place that asks the least growth of the box (sideways or down), and the
  // box grown to hold it; null, and the box as it was, when every such box
  // would leave the dialog or its own group box or cover another control.
  QRect PlaceGrowingGroupBox(size_t i, QSize size);
  // Where a group box at `place` (dialog coordinates) draws its title.
  static QRect GroupTitleRect(QGroupBox* box, const QRect& place);
  // Where the controls of a group box at `place` may lie: within the sides
  // and the bottom of its frame, and below its title's line.
  static QRect GroupInside(QGroupBox* box, const QRect& place);
  void Notify(int id, platform::Notify notification);
  QButtonGroup* GroupOf(int id) const;
  friend void DDX_Radio(DataExchange& dx, int firstId, int& value);
  std::vector<int> RadioGroupIds(int firstId) const;

  const DialogTemplate& templ_;
  std::map<int, QWidget*> items_;
  std::vector<QWidget*> controls_;
  // Each control's own place (its template's, or where the dialog moved it)
  // and where fitting last put it.
  std::vector<QRect> home_;
  std::vector<QRect> fitted_;
  std::map<std::pair<int, platform::Notify>, std::vector<std::function<void()>>> handlers_;
  std::vector<QButtonGroup*> radioGroups_;
  bool capture_ = false;
  bool renderPending_ = false;
  bool closing_ = false;
};

}  // namespace platform
