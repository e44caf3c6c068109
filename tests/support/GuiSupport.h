#pragma once
// Helpers of the GUI tests.
#include <string>

class QWidget;

namespace testing_support {

// Saves a picture of the widget as NAME.png into $LUMARC_SCREENSHOTS when
// that variable is set (for looking at the windows); does nothing otherwise.
void MaybeScreenshot(QWidget* widget, const std::string& name);

}  // namespace testing_support
