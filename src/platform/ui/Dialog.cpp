/*
 * Builds a modal dialog's Qt widgets from a DialogTemplate, keeps an id-to-widget map, and runs
 * data exchange between a derived dialog's members and those widgets. Each DDX function handles
 * one control per pass and stops after the pass's first failed validation. Control signals reach
 * Notify, which calls the handlers registered with Connect for that id and notification. DoModal
 * either runs the event loop through exec, or, while the test script is active, shows the dialog,
 * applies the script's values through the real widgets and closes it with OK or Cancel.
 */
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <cmath>
#include <cstdlib>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"

namespace platform {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The original's labels mark mnemonics with "&"; Qt does the same.
QRect PixelRect(const ControlTemplate& c) {
  // Each of the four template values goes through DluToPixels on its own, so the size is converted
  // directly rather than worked out from converted corners.
  return QRect(DluToPixels(c.x), DluToPixels(c.y), DluToPixels(c.cx), DluToPixels(c.cy));
}

// Integer parsing as the original's data exchange did it: optional blanks and
// sign, then digits and nothing else.
bool ParseInt(const std::string& text, int& out) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  // Empty or all-blank text is refused rather than read as 0.
  if (*s == '\0') return false;
  char* end = nullptr;
  // Reset so that any ERANGE seen afterwards comes from this strtol call alone.
  errno = 0;
  const long v = std::strtol(s, &end, 10);
  // Nothing numeric was read, as with "abc" or a lone "-".
  if (end == s) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing non-blank characters fail the parse ("12a"), and so does any value outside 32 bits,
  // since long may be wider than int.
  if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  if (*s == '\0') return false;
  char* end = nullptr;
  // strtod also reads exponents and words such as "inf" or "nan"; the isfinite test below refuses
  // those, and an overflow such as "1e999", which comes back as infinity.
  const double v = std::strtod(s, &end);
  if (end == s) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

QFont DialogFont(int points) {
  // Qt tries the families in the order listed.
  QFont f(QStringList{"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic", "Sans Serif"});
  // Integer arithmetic: 9 points gives 12 pixels, and 10 points gives 13.
  f.setPixelSize(points * 4 / 3);  // points at 96 dpi
  return f;
}

void DataExchange::Fail(int id, const std::string& message) {
  // Only the first failure of a pass shows a message, so one bad field never produces a chain of
  // boxes.
  if (failed_) return;
  failed_ = true;
  MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  // Focus moves to the offending control so the user can correct it; an id with no widget leaves
  // focus where it is.
  if (QWidget* w = dialog_.GetDlgItem(id)) w->setFocus();
}

void DDX_Text(DataExchange& dx, int id, int& value) {
  // Every DDX function returns at once after a failure, so later controls are neither read nor
  // written in that pass.
  if (dx.failed()) return;
  // Recorded so that a DDV call that follows can focus this control.
  dx.lastId = id;
  if (!dx.saving()) {
    dx.dialog().SetItemText(id, std::to_string(value));
    return;
  }
  int parsed = 0;
  // When the text does not parse, the member keeps its old value.
  if (!ParseInt(dx.dialog().GetItemText(id), parsed)) {
    dx.Fail(id, "整数を入力してください。");
    return;
  }
  value = parsed;
}

void DDX_Text(DataExchange& dx, int id, double& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  if (!dx.saving()) {
    char buf[64];
    // Fifteen significant digits show 0.1 as "0.1", where seventeen would show
    // "0.10000000000000001".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    dx.dialog().SetItemText(id, buf);
    return;
  }
  double parsed = 0;
  if (!ParseDouble(dx.dialog().GetItemText(id), parsed)) {
    dx.Fail(id, "数値を入力してください。");
    return;
  }
  value = parsed;
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  if (dx.saving()) {
    value = dx.dialog().GetItemText(id);
  } else {
    dx.dialog().SetItemText(id, value);
  }
}

// Checks the member as it stands after the preceding DDX, so it must follow the DDX that filled
// it. For low 1 and high 100 the message names 1 and 100, and focus goes to lastId.
void DDV_MinMaxInt(DataExchange& dx, int value, int low, int high) {
  if (dx.failed() || !dx.saving()) return;
  if (value < low || value > high) {
    dx.Fail(dx.lastId, std::to_string(low) + " から " + std::to_string(high) + " までの整数を入力してください。");
  }
}

void DDX_Slider(DataExchange& dx, int id, int& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  if (dx.saving()) {
    value = dx.dialog().GetSliderPos(id);
  } else {
    dx.dialog().SetSliderPos(id, value);
  }
}

void DDX_Check(DataExchange& dx, int id, int& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  if (dx.saving()) {
    value = dx.dialog().IsChecked(id);
  } else {
    dx.dialog().SetCheck(id, value);
  }
}

// When saving, the last checked button's index in template order wins, and -1 means none. When
// loading with ids {101,102,103} and value 1, 102 is checked while 101 and 103 are cleared; a
// value that matches no index clears them all.
void DDX_Radio(DataExchange& dx, int firstId, int& value) {
  if (dx.failed()) return;
  dx.lastId = firstId;
  const std::vector<int> ids = dx.dialog().RadioGroupIds(firstId);
  if (dx.saving()) {
    value = -1;
    for (size_t i = 0; i < ids.size(); ++i)
      if (dx.dialog().IsChecked(ids[i])) value = static_cast<int>(i);
  } else {
    for (size_t i = 0; i < ids.size(); ++i) dx.dialog().SetCheck(ids[i], static_cast<int>(i) == value ? 1 : 0);
  }
}

void DDX_CBIndex(DataExchange& dx, int id, int& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  // A control that is not a combo box is skipped without failing the pass.
  auto* combo = dx.dialog().Item<QComboBox>(id);
  if (!combo) return;
  if (dx.saving()) {
    value = combo->currentIndex();
  } else {
    combo->setCurrentIndex(value);
  }
}

void DDX_LBIndex(DataExchange& dx, int id, int& value) {
  if (dx.failed()) return;
  dx.lastId = id;
  auto* list = dx.dialog().Item<ListBoxCtrl>(id);
  if (!list) return;
  if (dx.saving()) {
    value = list->CurSel();
  } else {
    // In single-selection mode, making the row current also selects it.
    list->setCurrentRow(value);
  }
}

Dialog::Dialog(const DialogTemplate& templ, QWidget* parent)
    : QDialog(parent ? parent : DialogOwner()), templ_(templ) {
  setWindowTitle(Q(templ.caption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DialogFont(templ.fontPoints));
  // The size comes from the template in dialog units and is fixed, so the user cannot resize the
  // dialog.
  setFixedSize(DluToPixels(templ.cx), DluToPixels(templ.cy));
  Build();
}

Dialog::~Dialog() = default;

void Dialog::Build() {
  QButtonGroup* group = nullptr;
  for (const ControlTemplate& c : templ_.controls) {
    QWidget* w = nullptr;
    // Consecutive radios share one QButtonGroup until a control with kGroup appears. For radios A
    // (kGroup), B and C, then a static with kGroup, then radio D, the groups are {A,B,C} and {D}.
    if (c.style & kGroup) group = nullptr;  // a new group starts here
    switch (c.kind) {
      case Ctl::Static: {
        auto* label = new QLabel(Q(c.text), this);
        // Labels at least 16 dialog units tall wrap; shorter ones stay on one line.
        label->setWordWrap(c.cy >= 16);
        label->setAlignment((c.style & kRight ? Qt::AlignRight : c.style & kCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        if (c.style & kSunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w = label;
        break;
      }
      case Ctl::Frame:
        w = new PaneWidget(this, (c.style & kSunken) != 0);
        break;
      case Ctl::GroupBox: {
        auto* box = new QGroupBox(Q(c.text), this);
        // Mouse events over a group box go through it, so clicks on its area reach the dialog's
        // own mouse handlers.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = box;
        break;
      }
      case Ctl::Edit: {
        auto* edit = new QLineEdit(Q(c.text), this);
        edit->setReadOnly(c.style & kReadOnly);
        if (c.style & kRight) edit->setAlignment(Qt::AlignRight);
        // Only digits are accepted, so no sign or decimal point can be typed.
        if (c.style & kNumber) edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        connect(edit, &QLineEdit::textChanged, this, [this, id = c.id] { Notify(id, Notify::Change); });
        w = edit;
        break;
      }
      case Ctl::Button:
      case Ctl::DefButton: {
        auto* button = new QPushButton(Q(c.text), this);
        // Only the template's default button reacts to Enter; other buttons never become default
        // through focus.
        button->setAutoDefault(false);
        button->setDefault(c.kind == Ctl::DefButton);
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
          // IDOK and IDCANCEL go to OnOK and OnCancel, so Clicked handlers connected for those ids
          // are never called.
          if (id == IDOK) {
            OnOK();
          } else if (id == IDCANCEL) {
            OnCancel();
          } else {
            Notify(id, Notify::Clicked);
          }
        });
        w = button;
        break;
      }
      case Ctl::CheckBox: {
        auto* box = new QCheckBox(Q(c.text), this);
        connect(box, &QCheckBox::clicked, this, [this, id = c.id] { Notify(id, Notify::Clicked); });
        w = box;
        break;
      }
      case Ctl::Radio: {
        auto* radio = new QRadioButton(Q(c.text), this);
        if (!group) {
          group = new QButtonGroup(this);
          radioGroups_.push_back(group);
        }
        // The button's id in the group is the control id, which is how GroupOf and RadioGroupIds
        // find it.
        group->addButton(radio, c.id);
        connect(radio, &QRadioButton::clicked, this, [this, id = c.id] { Notify(id, Notify::Clicked); });
        w = radio;
        break;
      }
      case Ctl::Slider: {
        auto* slider = new SliderCtrl(c.style & kVertical ? Qt::Vertical : Qt::Horizontal, this);
        slider->setTickPosition(c.style & kNoTicks ? QSlider::NoTicks
                                : c.style & kTicksBoth ? QSlider::TicksBothSides
                                                       : QSlider::TicksBelow);
        connect(slider, &SliderCtrl::drawn, this, [this, id = c.id] { Notify(id, Notify::SliderDraw); });
        connect(slider, &SliderCtrl::released, this, [this, id = c.id] { Notify(id, Notify::SliderReleased); });
        w = slider;
        break;
      }
      case Ctl::Progress: {
        auto* bar = new QProgressBar(this);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        w = bar;
        break;
      }
      case Ctl::ListBox: {
        auto* list = new ListBoxCtrl(this);
        if (c.style & kSort) list->setSortingEnabled(true);
        connect(list, &ListBoxCtrl::selChange, this, [this, id = c.id] { Notify(id, Notify::SelChange); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id = c.id] { Notify(id, Notify::DblClk); });
        w = list;
        break;
      }
      case Ctl::ComboBox: {
        auto* combo = new QComboBox(this);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, id = c.id] { Notify(id, Notify::SelChange); });
        w = combo;
        break;
      }
      case Ctl::Spin: {
        auto* spin = new QSpinBox(this);
        connect(spin, &QSpinBox::valueChanged, this, [this, id = c.id] { Notify(id, Notify::Change); });
        w = spin;
        break;
      }
    }
    // home_ and fitted_ both start at the template's rectangle; FitControls may later move
    // fitted_.
    const QRect rect = PixelRect(c);
    w->setGeometry(rect);
    if (c.style & kHidden) w->hide();
    if (c.style & kDisabled) w->setEnabled(false);
    // Sent to the back so the controls inside the frame are drawn over it.
    if (c.kind == Ctl::GroupBox) w->lower();
    // Statics without an id cannot be looked up, but they stay in controls_. A repeated id maps to
    // the later widget.
    if (c.id != IDC_STATIC) items_[c.id] = w;
    controls_.push_back(w);
    home_.push_back(rect);
    fitted_.push_back(rect);
  }
  FitControls();
}

QWidget* Dialog::GetDlgItem(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

std::string Dialog::GetItemText(int id) const {
  QWidget* w = GetDlgItem(id);
  // The order of these casts matters: QAbstractButton covers push buttons, check boxes and radios
  // alike. An unknown id gives an empty string.
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* s = qobject_cast<QSpinBox*>(w)) return std::to_string(s->value());
  if (w) return w->windowTitle().toStdString();
  return {};
}

void Dialog::SetItemText(int id, const std::string& text) {
  QWidget* w = GetDlgItem(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(Q(text));
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(Q(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(Q(text));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(Q(text));
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    int v = 0;
    // A spin box ignores text that is not an integer and keeps its value.
    if (ParseInt(text, v)) s->setValue(v);
  }
  // A text written at run time fits its control as the template's do.
  if (w) FitControl(w);
}

int Dialog::GetSliderPos(int id) const {
  auto* s = Item<SliderCtrl>(id);
  return s ? s->value() : 0;
}

void Dialog::SetSliderPos(int id, int pos) {
  if (auto* s = Item<SliderCtrl>(id)) {
    s->setValue(pos);
    // QSlider emits nothing when the value is unchanged, so drawn is emitted here as well.
    emit s->drawn();  // the trackbar redraws even when the position stays
  }
}

void Dialog::SetSliderRange(int id, int low, int high) {
  if (auto* s = Item<SliderCtrl>(id)) s->SetRange(low, high);
}

int Dialog::IsChecked(int id) const {
  auto* b = Item<QAbstractButton>(id);
  return b && b->isChecked() ? 1 : 0;
}

QButtonGroup* Dialog::GroupOf(int id) const {
  // A button id belongs to at most one group, because each radio is added to exactly one group.
  for (QButtonGroup* g : radioGroups_)
    if (g->button(id)) return g;
  return nullptr;
}

void Dialog::SetCheck(int id, int state) {
  auto* b = Item<QAbstractButton>(id);
  if (!b) return;
  QButtonGroup* g = GroupOf(id);
  // An exclusive group would refuse to uncheck its checked button.
  if (g && !state) g->setExclusive(false);
  b->setChecked(state != 0);
  if (g && !state) g->setExclusive(true);
}

void Dialog::EnableItem(int id, bool enable) {
  if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
}

void Dialog::ShowItem(int id, bool show) {
  if (QWidget* w = GetDlgItem(id)) w->setVisible(show);
  // A group box's title keeps clear of what it shows.
  FitControls();
}

QRect Dialog::ItemRect(int id) const {
  QWidget* w = GetDlgItem(id);
  return w ? w->geometry() : QRect();
}

std::vector<int> Dialog::RadioGroupIds(int firstId) const {
  // Collects, in template order, the radios from firstId onward that share its group; radios of
  // that group that come before firstId are left out.
  std::vector<int> ids;
  QButtonGroup* g = GroupOf(firstId);
  if (!g) return ids;
  // Template order from the first button.
  bool started = false;
  for (const ControlTemplate& c : templ_.controls) {
    if (c.id == firstId) started = true;
    if (started && c.kind == Ctl::Radio && g->button(c.id)) ids.push_back(c.id);
  }
  return ids;
}

void Dialog::Connect(int id, platform::Notify notification, std::function<void()> handler) {
  handlers_[{id, notification}].push_back(std::move(handler));
}

void Dialog::Notify(int id, platform::Notify notification) {
  auto it = handlers_.find({id, notification});
  if (it == handlers_.end()) return;
  // The handler list is iterated through a copy, so a handler that calls Connect for the same id
  // and notification cannot invalidate the iteration.
  for (const auto& h : std::vector(it->second)) h();
}

bool Dialog::UpdateData(bool saveAndValidate) {
  // A fresh DataExchange per call, so a failure from an earlier pass never blocks this one.
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  return !dx.failed();
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  // A failed validation leaves the dialog open, with focus on the control that failed.
  if (!UpdateData(true)) return;
  done(IDOK);
}

void Dialog::OnCancel() { done(IDCANCEL); }

void Dialog::reject() {
  // Escape and the window's close box act as the Cancel button.
  OnCancel();
}

// Clicking the real button goes through its clicked connection and so still reaches OnOK; without
// such a button, OnOK is called directly.
void Dialog::ClickOk() {
  if (auto* b = Item<QPushButton>(IDOK)) {
    b->click();
  } else {
    OnOK();
  }
}

void Dialog::ClickCancel() {
  if (auto* b = Item<QPushButton>(IDCANCEL)) {
    b->click();
  } else {
    OnCancel();
  }
}

// Radios and check boxes are clicked only when that changes their state. A radio given "0" stays
// as it is, and a check box given "1" while already checked is not clicked. A slider emits
// released even when the value is not a number.
void Dialog::ApplyValue(int id, const std::string& value) {
  QWidget* w = GetDlgItem(id);
  int number = 0;
  const bool isNumber = ParseInt(value, number);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(Q(value));
  } else if (auto* s = qobject_cast<SliderCtrl*>(w)) {
    if (isNumber) s->setValue(number);
    emit s->released();
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    if (!isNumber || number != 0) r->click();
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (isNumber && (number != 0) != b->isChecked()) b->click();
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (isNumber) c->setCurrentIndex(number);
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    if (isNumber) l->setCurrentRow(number);
  } else if (auto* sp = qobject_cast<QSpinBox*>(w)) {
    if (isNumber) sp->setValue(number);
  } else {
    Script::Instance().RecordFailure("no control " + std::to_string(id) + " in dialog " + std::to_string(templ_.id));
  }
}

void Dialog::RequestRender() {
  // Many requests within one turn of the event loop lead to a single Render.
  if (renderPending_) return;
  renderPending_ = true;
  QTimer::singleShot(0, this, [this] { FlushRender(); });
}

void Dialog::FlushRender() {
  // A FlushRender called directly uses up the pending request, so the queued timer then finds
  // nothing to do.
  if (!renderPending_) return;
  renderPending_ = false;
  // A request left over when the dialog closed would run inside the command
  // that follows (its row service drains the events), drawing from the
  // program's one random generator in the middle of the effect's draws.
  if (!isVisible()) return;
  Render();
}

void Dialog::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) OnLButtonDown(e->position().toPoint());
}

void Dialog::mouseMoveEvent(QMouseEvent* e) { OnMouseMove(e->position().toPoint()); }

void Dialog::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) OnLButtonUp(e->position().toPoint());
}

int Dialog::DoModal() {
  // Exchanges the members into the controls before the first SliderDraw notifications, so those
  // handlers see the loaded positions.
  OnInitDialog();
  // The trackbars draw once when the dialog shows, which fills their echoes.
  for (const ControlTemplate& c : templ_.controls)
    if (c.kind == Ctl::Slider) Notify(c.id, platform::Notify::SliderDraw);

  Script& script = Script::Instance();
  if (!script.active()) {
    RequestRender();
    // Any result other than IDOK, including a close that set no result, counts as Cancel.
    return exec() == IDOK ? IDOK : IDCANCEL;
  }

  ModalAnswer answer;
  // The answer is taken before the dialog shows; the result is reset so a dialog closed without OK
  // reads as Cancel.
  const Script::Take take = script.TakeModal(answer);
  setResult(0);
  show();
  FlushRender();
  // Lets the show and any pending events run before the answer is applied.
  QCoreApplication::processEvents();
  if (take == Script::Take::kMissing) {
    done(IDCANCEL);
    return IDCANCEL;
  }
  for (const auto& [id, value] : answer.sets) ApplyValue(id, value);
  // Renders again after the values are set, so inspect sees panes that match them.
  FlushRender();
  if (answer.inspect) answer.inspect(*this);
  if (answer.cancel) {
    ClickCancel();
  } else {
    ClickOk();
    // If OnOK refused, done was never called and the dialog is still visible; that is how a
    // refusal is detected here.
    if (isVisible()) {
      // Validation kept the dialog open: a person would correct it; the
      // script cannot, so it cancels and says so.
      script.RecordFailure("dialog " + std::to_string(templ_.id) + " refused OK");
      done(IDCANCEL);
    }
  }
  return result() == IDOK ? IDOK : IDCANCEL;
}

}  // namespace platform
