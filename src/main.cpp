// Lumarc: photomosaic posters.
#include <QApplication>

#include "app/LumarcApp.h"
#include "platform/ui/Dialog.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Zandoria");
  QApplication::setOrganizationName("Velmora");
  QApplication::setFont(platform::DialogFont());
  CLumarcApp app;
  // Before the lock is taken: from here on a signal ends the program only
  // through its own exit.
  app.CatchTerminationSignals();
  if (!app.InitInstance(QCoreApplication::arguments())) return app.ExitInstance();
  const int code = QApplication::exec();
  app.ExitInstance();
  return code;
}
