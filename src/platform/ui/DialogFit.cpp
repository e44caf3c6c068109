// Fitting the controls' texts: the templates were measured for a smaller
// font than the dialog's, whose line is 17 pixels high where the templates
// give 12. A control whose text does not show whole grows to the size the
// text needs, never below its template size, and stays where the template put
// it unless another control is in the way; then it takes the nearest place
// where it is clear of every other control. A control in a group box stays
// inside the box's frame; where the box has no room for it, the box grows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/ui/Dialog.h"

namespace platform {
namespace {

// Room beside a button's text for the focus frame drawn around it.
constexpr int kFocusSlack = 2;
// How far a control may move to find room, beyond its own growth.
constexpr int kReach = 12;
// What a move off a text's line weighs against a move along it.
constexpr int kLineStep = 4;

// A button's text as drawn: "&" marks a mnemonic, "&&" stands for "&".
QString ShownText(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The size the control needs to show its text whole when it is laid out
// from `home`; home's own size when its text does not depend on the size.
QSize NeededSize(QWidget* w, const QRect& home) {
  const QFontMetrics fm(w->font());
  QStyle* style = w->style();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return home.size();
    if (label->wordWrap()) return {home.width(), label->heightForWidth(home.width())};
    return label->sizeHint();
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* button = static_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = QRect(QPoint(0, 0), home.size());
    opt.text = button->text();
    // Text beside the indicator, the line and the indicator high.
    const QRect text =
        style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
    const int indicator =
        style->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, &opt, button);
    const QString shown = ShownText(button->text());
    const int width = shown.isEmpty() ? home.width() : text.left() + fm.horizontalAdvance(shown) + kFocusSlack;
    return {width, std::max(fm.height(), indicator)};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = QRect(QPoint(0, 0), home.size());
    const QRect text = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    return {home.width() - text.width() + fm.horizontalAdvance(ShownText(button->text())), home.height()};
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = QRect(QPoint(0, 0), home.size());
    opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect text = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit) - edit->textMargins();
    const int height = home.height() - text.height() + fm.height();
    // What a person types may scroll; what the program writes shows whole
    // (the edit keeps 2 pixels on each side of its text).
    const int width =
        edit->isReadOnly() ? home.width() - text.width() + 4 + fm.horizontalAdvance(edit->text()) : home.width();
    return {width, height};
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = QRect(QPoint(0, 0), home.size());
    opt.frame = combo->hasFrame();
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    return {home.width() - field.width() + widest, home.height() - field.height() + fm.height()};
  }
  return home.size();
}

// Where the control prefers its grown rectangle: statics keep the corner
// their text starts from, buttons with an indicator and edits their middle
// line; right-aligned texts keep their right edge, centred ones their middle.
QRect PreferredPlace(QWidget* w, const QRect& home, QSize size) {
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
  if (auto* label = qobject_cast<QLabel*>(w)) align = label->alignment();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) align = edit->alignment() | Qt::AlignVCenter;
  if (qobject_cast<QAbstractButton*>(w)) align = Qt::AlignLeft | Qt::AlignVCenter;
  int x = home.left();
  if (align & Qt::AlignRight) x = home.right() + 1 - size.width();
  if (align & Qt::AlignHCenter) x = home.left() - (size.width() - home.width()) / 2;
  int y = home.top();
  if (align & Qt::AlignVCenter) y = home.top() - (size.height() - home.height()) / 2;
  return QRect(QPoint(x, y), size);
}

// The offsets from a control's preferred place that a search for room
// tries, nearest first; a step off the text's line counts as much as
// kLineStep steps along it, so that a label stays on its row.
struct Offset {
  int cost, dx, dy;
};

std::vector<Offset> SearchOffsets(QSize home, QSize size) {
  const int reachX = size.width() - home.width() + kReach;
  const int reachY = size.height() - home.height() + kReach;
  std::vector<Offset> offsets;
  for (int dy = -reachY; dy <= reachY; ++dy)
    for (int dx = -reachX; dx <= reachX; ++dx) offsets.push_back({std::abs(dx) + kLineStep * std::abs(dy), dx, dy});
  std::stable_sort(offsets.begin(), offsets.end(), [](const Offset& a, const Offset& b) { return a.cost < b.cost; });
  return offsets;
}

QRect GroupBoxPart(QGroupBox* box, const QRect& place, QStyle::SubControl part) {
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.rect = QRect(QPoint(0, 0), place.size());
  opt.text = box->title();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  opt.textAlignment = box->alignment();
  return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, box).translated(place.topLeft());
}

}  // namespace

QRect Dialog::GroupTitleRect(QGroupBox* box, const QRect& place) {
  if (box->title().isEmpty()) return {};
  return GroupBoxPart(box, place, QStyle::SC_GroupBoxLabel);
}

QRect Dialog::GroupInside(QGroupBox* box, const QRect& place) {
  // The style's contents keep clear of the frame's lines. The frame's top
  // runs right under the title's line, across the whole box: what the box
  // holds lies below that line, even beside the title.
  QRect inside = GroupBoxPart(box, place, QStyle::SC_GroupBoxContents);
  if (!box->title().isEmpty()) inside.setTop(GroupTitleRect(box, place).bottom() + 1);
  return inside;
}

QRect Dialog::FitGroupBox(size_t i) const {
  auto* box = static_cast<QGroupBox*>(controls_[i]);
  const QRect home = home_[i];
  // The title's line is taller than the template allowed for: where a
  // control inside the box would reach into it, the box grows upward.
  const QRect title = GroupTitleRect(box, home);
  int extra = 0;
  for (size_t j = 0; j < controls_.size(); ++j)
    if (j != i && home.contains(home_[j]) && controls_[j]->isVisibleTo(this) && !title.isNull() &&
        home_[j].top() <= title.bottom())
      extra = std::max(extra, title.bottom() - home_[j].top() + 1);
  if (extra == 0) return home;
  const QRect grown = home.adjusted(0, -extra, 0, 0);
  if (!QRect(QPoint(0, 0), size()).contains(grown)) return home;
  // Clear of every control that is neither inside the box nor holds it.
  for (size_t j = 0; j < controls_.size(); ++j) {
    if (j == i || home.contains(home_[j]) || home_[j].contains(home) || home_[j].intersects(home)) continue;
    if (controls_[j]->geometry().intersects(grown)) return home;
  }
  return grown;
}

bool Dialog::IsClear(size_t i, const QRect& r, const QGroupBox* growing, bool overFrame) const {
  if (!QRect(QPoint(0, 0), size()).contains(r)) return false;
  for (size_t j = 0; j < controls_.size(); ++j) {
    if (j == i) continue;
    auto* box = qobject_cast<QGroupBox*>(controls_[j]);
    if (box && home_[j].contains(home_[i])) {
      // A control in a group box stays inside its frame, below its title.
      const QRect place = box->geometry();
      const QRect inside = GroupInside(box, place);
      if (r.top() < inside.top()) return false;
      if (box != growing && !(overFrame ? place : inside).contains(r)) return false;
      continue;
    }
    // A hidden control the template lays over this one (a twin for another
    // mode, a leftover nothing shows) does not push it away.
    const bool hidden = !controls_[j]->isVisibleTo(this) || !controls_[i]->isVisibleTo(this);
    if (hidden && home_[j].intersects(home_[i])) continue;
    if (controls_[j]->geometry().intersects(r)) return false;
  }
  return true;
}

QRect Dialog::FindPlace(size_t i, QSize size, bool overFrame) const {
  const QRect preferred = PreferredPlace(controls_[i], home_[i], size);
  for (const Offset& o : SearchOffsets(home_[i].size(), size)) {
    const QRect r = preferred.translated(o.dx, o.dy);
    if (IsClear(i, r, nullptr, overFrame)) return r;
  }
  return {};
}

QRect Dialog::PlaceGrowingGroupBox(size_t i, QSize size) {
  // A hidden control leaves its box as it is.
  if (!controls_[i]->isVisibleTo(this)) return {};
  // The innermost group box the control is in.
  size_t b = controls_.size();
  for (size_t j = 0; j < controls_.size(); ++j) {
    if (j == i || !qobject_cast<QGroupBox*>(controls_[j]) || !home_[j].contains(home_[i])) continue;
    if (b == controls_.size() || home_[b].contains(home_[j])) b = j;
  }
  if (b == controls_.size()) return {};
  auto* box = static_cast<QGroupBox*>(controls_[b]);
  const QRect frame = box->geometry();
  const QRect inside = GroupInside(box, frame);
  const QRect dialog(QPoint(0, 0), this->size());
  // Whether the box may take `grown`: in the dialog, inside the boxes that
  // hold it, and clear of every control that is neither in it nor holds it
  // nor lies over it in the template.
  auto mayTake = [&](const QRect& grown) {
    if (!dialog.contains(grown)) return false;
    for (size_t j = 0; j < controls_.size(); ++j) {
      if (j == b || home_[b].contains(home_[j])) continue;
      if (home_[j].contains(home_[b])) {
        auto* outer = qobject_cast<QGroupBox*>(controls_[j]);
        if (outer && !GroupInside(outer, outer->geometry()).contains(grown)) return false;
        continue;
      }
      if (home_[j].intersects(home_[b])) continue;
      if (controls_[j]->geometry().intersects(grown)) return false;
    }
    return true;
  };
  const QRect preferred = PreferredPlace(controls_[i], home_[i], size);
  int least = INT_MAX;
  QRect place, grownBox;
  for (const Offset& o : SearchOffsets(home_[i].size(), size)) {
    const QRect r = preferred.translated(o.dx, o.dy);
    // Upward the box grows only for its title (FitGroupBox).
    if (r.top() < inside.top()) continue;
    const int left = std::max(0, inside.left() - r.left());
    const int right = std::max(0, r.right() - inside.right());
    const int down = std::max(0, r.bottom() - inside.bottom());
    // Of the places that ask as little, the nearest (the offsets come
    // nearest first).
    if (left + right + down >= least || !IsClear(i, r, box)) continue;
    const QRect grown = frame.adjusted(-left, 0, right, down);
    if (!mayTake(grown)) continue;
    least = left + right + down;
    place = r;
    grownBox = grown;
  }
  if (place.isNull()) return {};
  box->setGeometry(grownBox);
  fitted_[b] = grownBox;
  return place;
}

void Dialog::FitControl(size_t i) {
  QWidget* w = controls_[i];
  // A control the dialog has moved takes its new place as its own.
  if (w->geometry() != fitted_[i]) home_[i] = w->geometry();
  const QRect home = home_[i];
  if (qobject_cast<QGroupBox*>(w)) {
    fitted_[i] = FitGroupBox(i);
    w->setGeometry(fitted_[i]);
    return;
  }
  const QSize size = NeededSize(w, home).expandedTo(home.size());
  QRect place = home;
  if (size != home.size()) {
    place = FindPlace(i, size);
    // A wrapped text with no room below it tries fewer, longer lines.
    auto* label = qobject_cast<QLabel*>(w);
    for (int width = home.width() + 4; place.isNull() && label && label->wordWrap() && width <= this->width();
         width += 4)
      place = FindPlace(i, QSize(width, std::max(home.height(), label->heightForWidth(width))));
    // No room in its group box: the box grows as little as it must, or
    // where it cannot, the text lies over the box's frame rather than over
    // another control.
    if (place.isNull()) place = PlaceGrowingGroupBox(i, size);
    if (place.isNull()) place = FindPlace(i, size, true);
    // No clear place: the text shows whole over its neighbours rather than
    // cut.
    if (place.isNull()) place = PreferredPlace(w, home, size);
  }
  w->setGeometry(place);
  fitted_[i] = place;
}

void Dialog::FitControls() {
  // Group boxes first: their titles are where the controls inside must
  // keep clear of.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (qobject_cast<QGroupBox*>(controls_[i])) FitControl(i);
  for (size_t i = 0; i < controls_.size(); ++i)
    if (!qobject_cast<QGroupBox*>(controls_[i])) FitControl(i);
}

void Dialog::FitControl(QWidget* w) {
  const auto it = std::find(controls_.begin(), controls_.end(), w);
  if (it != controls_.end()) FitControl(static_cast<size_t>(it - controls_.begin()));
}

void Dialog::showEvent(QShowEvent* e) {
  // The dialog's own initialisation may have filled lists and moved
  // controls since they were built.
  FitControls();
  QDialog::showEvent(e);
}

}  // namespace platform
