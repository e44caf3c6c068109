#pragma once
// Whether a dialog's texts show whole: labels within their width (or, when
// they wrap, their height), buttons within theirs and inside the dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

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

}  // namespace dialog_test
