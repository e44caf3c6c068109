#pragma once
// Whether a dialog's texts show whole: labels within their width (or, when
// they wrap, their height), buttons within theirs and inside the dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace dialog_test {

inline void ExpectTextsFit(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    if (label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    } else {
      EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
    EXPECT_LE(label->geometry().right(), window->width()) << label->text().toStdString();
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    EXPECT_LE(button->sizeHint().width(), button->width() + 8) << button->text().toStdString();
    EXPECT_LE(button->geometry().right(), window->width()) << button->text().toStdString();
  }
}

// ---- Every text whole and no two controls over each other.
//
// The measures are the font's and the style's own, taken apart from how the
// dialog layer sizes its controls: the text's extent in the widget's font
// (wrapped at the widget's width where the widget wraps) against the part of
// the widget the style draws text into.

// A button's text as shown: "&" marks a mnemonic, "&&" is one "&".
inline QString ShownText(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// A group box as the style is asked to draw it.
inline QStyleOptionGroupBox GroupOption(QGroupBox* box) {
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.rect = box->rect();
  opt.text = box->title();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  opt.textAlignment = box->alignment();
  return opt;
}

// The line of a group box's title as the style draws it, in the box's
// parent's coordinates.
inline QRect GroupTitleRect(QGroupBox* box) {
  if (box->title().isEmpty()) return {};
  const QStyleOptionGroupBox opt = GroupOption(box);
  const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
  return box->fontMetrics()
      .boundingRect(label, Qt::AlignCenter | Qt::TextShowMnemonic, box->title())
      .translated(box->pos());
}

// Where a control inside a group box may lie, in the box's parent's
// coordinates: within the contents the style gives the box, clear of the
// frame's sides and bottom. The frame's top runs right under the title's
// line, across the whole box: under a title, the top is that line's bottom.
inline QRect GroupFrameInside(QGroupBox* box) {
  const QStyleOptionGroupBox opt = GroupOption(box);
  auto part = [&](QStyle::SubControl sc) {
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, sc, box).translated(box->pos());
  };
  QRect inside = part(QStyle::SC_GroupBoxContents);
  if (!box->title().isEmpty()) inside.setTop(part(QStyle::SC_GroupBoxLabel).bottom() + 1);
  return inside;
}

// A rectangle for messages: its columns and rows, both ends included.
inline std::string Span(const QRect& r) {
  return "x " + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " y " + std::to_string(r.top()) +
         ".." + std::to_string(r.bottom());
}

// A control's place as its template gives it, in pixels.
inline QRect TemplateRect(const platform::ControlTemplate& c) {
  return QRect(platform::DluToPixels(c.x), platform::DluToPixels(c.y), platform::DluToPixels(c.cx),
               platform::DluToPixels(c.cy));
}

// Why the widget's text does not show whole; empty when it does.
inline std::string TextFault(QWidget* w) {
  const QFontMetrics fm(w->font());
  auto tooSmall = [](const char* what, QSize need, QSize have) {
    return std::string(what) + " needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) +
           ", has " + std::to_string(have.width()) + "x" + std::to_string(have.height());
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags,
                                       label->text());
    if (need.width() > room.width() || need.height() > room.height())
      return tooSmall(label->wordWrap() ? "wrapped text" : "text", need.size(), room.size());
    return {};
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    const QString text = ShownText(button->text());
    if (text.isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = button->rect();
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents, indicator = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents, indicator = QStyle::SE_CheckBoxIndicator;
    if (qobject_cast<QRadioButton*>(button))
      contents = QStyle::SE_RadioButtonContents, indicator = QStyle::SE_RadioButtonIndicator;
    const QRect room = button->style()->subElementRect(contents, &opt, button);
    const QSize need(fm.horizontalAdvance(text), fm.height());
    if (need.width() > room.width() || need.height() > button->height())
      return tooSmall("button text", need, QSize(room.width(), button->height()));
    if (indicator != contents) {
      const QRect mark = button->style()->subElementRect(indicator, &opt, button);
      if (!button->rect().contains(mark)) return tooSmall("indicator", mark.size(), button->size());
    }
    return {};
  }
  if (auto* box = qobject_cast<QGroupBox*>(w)) {
    if (box->title().isEmpty()) return {};
    const QSize need(fm.horizontalAdvance(ShownText(box->title())), fm.height());
    const QRect line = GroupTitleRect(box).translated(-box->pos());
    if (need.width() > box->width() || need.height() > line.height() || !box->rect().intersects(line))
      return tooSmall("title", need, line.intersected(box->rect()).size());
    return {};
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (edit->text().isEmpty()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit) - edit->textMargins();
    room.adjust(2, 0, -2, 0);  // the edit's own margin beside its text
    const QSize need(fm.horizontalAdvance(edit->text()), fm.height());
    if (need.width() > room.width() || need.height() > room.height()) return tooSmall("edit text", need, room.size());
    return {};
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = combo->rect();
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
      const QSize need(fm.horizontalAdvance(combo->itemText(i)), fm.height());
      if (need.width() > room.width() || need.height() > room.height())
        return tooSmall(("item \"" + combo->itemText(i).toStdString() + "\"").c_str(), need, room.size());
    }
    return {};
  }
  return {};
}

// A control of a dialog, named for messages.
inline std::string ControlName(const platform::ControlTemplate& c, QWidget* w) {
  std::string text = c.text;
  if (auto* label = qobject_cast<QLabel*>(w)) text = label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text().toStdString();
  if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title().toStdString();
  std::string name = c.id == platform::IDC_STATIC ? std::string("static") : std::to_string(c.id);
  if (!text.empty()) name += " \"" + text + "\"";
  return name;
}

// A fault of a window's layout; `key` names the control (or pair) it
// belongs to, so that repeats of one fault can be told apart from new ones.
struct Fault {
  std::string key;
  std::string text;
};

// Every fault of the visible controls: a text that does not show whole, a
// control outside the window, two controls over each other, a control the
// template puts in a group box that runs over the box's frame. The one
// nesting the dialogs have is a group box and the controls inside it, clear
// of its title.
inline std::vector<Fault> LayoutFaults(QWidget* window, const platform::DialogTemplate& templ,
                                       const std::vector<QWidget*>& widgets) {
  std::vector<Fault> faults;
  const size_t n = std::min(widgets.size(), templ.controls.size());
  auto visible = [&](size_t i) { return widgets[i]->isVisibleTo(window); };
  for (size_t i = 0; i < n; ++i) {
    if (!visible(i)) continue;
    const std::string name = ControlName(templ.controls[i], widgets[i]);
    if (const std::string fault = TextFault(widgets[i]); !fault.empty())
      faults.push_back({"text " + std::to_string(i), name + ": " + fault});
    if (!window->rect().contains(widgets[i]->geometry()))
      faults.push_back({"outside " + std::to_string(i), name + ": outside the window"});
  }
  for (size_t b = 0; b < n; ++b) {
    auto* box = qobject_cast<QGroupBox*>(widgets[b]);
    if (!box || !visible(b)) continue;
    const QRect home = TemplateRect(templ.controls[b]);
    const QRect inside = GroupFrameInside(box);
    for (size_t i = 0; i < n; ++i) {
      if (i == b || !visible(i) || !home.contains(TemplateRect(templ.controls[i]))) continue;
      if (inside.contains(widgets[i]->geometry())) continue;
      faults.push_back({"frame " + std::to_string(b) + " " + std::to_string(i),
                        ControlName(templ.controls[i], widgets[i]) + " " + Span(widgets[i]->geometry()) +
                            " runs over the frame of " + ControlName(templ.controls[b], widgets[b]) + " " +
                            Span(inside)});
    }
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (!visible(i) || !visible(j)) continue;
      const QRect a = widgets[i]->geometry(), b = widgets[j]->geometry();
      if (!a.intersects(b)) continue;
      auto inGroup = [&](size_t outer, QRect inner) {
        auto* box = qobject_cast<QGroupBox*>(widgets[outer]);
        return box && box->geometry().contains(inner) && !GroupTitleRect(box).intersects(inner);
      };
      if (inGroup(i, b) || inGroup(j, a)) continue;
      faults.push_back({"overlap " + std::to_string(i) + " " + std::to_string(j),
                        ControlName(templ.controls[i], widgets[i]) + " overlaps " +
                            ControlName(templ.controls[j], widgets[j])});
    }
  }
  return faults;
}

}  // namespace dialog_test
