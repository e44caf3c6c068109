#pragma once
// Gives the test process a profile of its own. ctest runs the tests side by
// side, one process each, over one configuration folder, so tests that read
// back the colour keys would see each other's writes. Call it before anything
// of the process touches the profile (a profile already opened stays where
// it is).
#include <QSettings>
#include <QString>

#include "support/TestSupport.h"

namespace testing_support {

inline void UsePrivateProfile() {
  static ScratchDir dir;
  static const bool once = [] {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
    return true;
  }();
  (void)once;
}

}  // namespace testing_support
