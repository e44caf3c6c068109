#pragma once
// Helpers of the GUI tests.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class QPoint;
class QSlider;
class QWidget;

namespace testing_support {

// What a real message box showed.
struct SeenMessageBox {
  bool shown = false;
  std::string caption;
  std::string text;
  int icon = 0;  // QMessageBox::Icon
  std::vector<std::string> buttons;
};

// Waits (in the event loop) for the next real message box, notes what it
// shows and clicks the button with the text `click`; a box without that
// button is closed with no button.
void AnswerNextMessageBox(SeenMessageBox& seen, const std::string& click);

// Saves a picture of the widget as NAME.png into $LUMARC_SCREENSHOTS when
// that variable is set (for looking at the windows); does nothing otherwise.
void MaybeScreenshot(QWidget* widget, const std::string& name);

// A point on the slider's channel (where the thumb runs) near its low or its
// high end, where a click pages towards that end.
QPoint SliderChannelEnd(const QSlider* slider, bool high);

// Whether `ready` comes to hold within `timeoutMs`, looked at every 10 ms.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs = 20000);

// Starts `program` on the offscreen platform with its temporary files and
// settings in `dir`.
void StartIn(QProcess& p, const ScratchDir& dir, const QString& program, const QStringList& args = {});

}  // namespace testing_support
