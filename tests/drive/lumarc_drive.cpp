// lumarc-drive: runs the real program on the offscreen platform and carries
// out the steps given as arguments, answering its dialogs from them.
//
//   --file PATH      answers the next file dialog
//   --folder DIR     answers the next folder browser
//   --color RRGGBB   answers the next colour dialog ("cancel" cancels it)
//   --set ID=VALUE   sets a control of the next modal dialog
//   --ok             confirms the next modal dialog as it opens
//   --cancel         cancels the next modal or file dialog
//   --no             answers the next question with No
//   --screenshot P   saves a picture of the main window as P (PNG)
//   --shot-dialog P  saves a picture of the next modal dialog as P (PNG), once
//                    its --set values are applied and before it is closed
//   --pick X,Y       presses and releases the left button at (X, Y) in the
//                    right pane, as a person pointing at a cell, and prints
//                    "cell: NAME" with the cell the bottom bar names then
//   --image PATH     makes the picture file PATH the current image, as a tile
//                    chosen in the list would (for the filter commands)
//   --copy-temp DIR  copies the files of the run's temporary folder into DIR
//                    (they go when the run ends)
//   --wait           hands on events until the program is ended by its exit
//                    command or a signal
//   NUMBER           runs that command id through the command router
//
// Prints "message: TEXT" for every message box, "opened: PATH" for every file
// or address handed to the desktop and "disabled: ID" for a command whose
// update handler disables it; exits 0 when every step ran and every answer
// was used. SIGTERM, SIGHUP and SIGINT end the run as they end the program,
// skipping the steps that are left.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LumarcApp.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Script.h"

namespace {

int Usage(const char* what) {
  std::fprintf(stderr, "lumarc-drive: %s\n", what);
  return 2;
}

// Writes a picture of the widget (PNG for a name ending in .png), making its
// folder.
bool SaveShot(QWidget& widget, const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return widget.grab().save(path);
}

// The left button pressed and released at a point of the right pane.
void Pick(CQVMView& view, QPointF at) {
  QMouseEvent down(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &up);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qtApp(argc, argv);
  QApplication::setFont(platform::DialogFont());
  platform::Script& script = platform::Script::Instance();
  script.Activate(true);
  script.onMessage = [](const std::string& text) {
    // Printed without taking memory: the memory message may come when
    // there is none left.
    std::fputs("message: ", stdout);
    for (char c : text) {
      if (c == '\n') {
        std::fputs("\\n", stdout);
      } else {
        std::putc(c, stdout);
      }
    }
    std::putc('\n', stdout);
    std::fflush(stdout);
  };
  script.onOpen = [](const std::string& target) {
    std::printf("opened: %s\n", target.c_str());
    std::fflush(stdout);
  };
  bool shotFailed = false;

  CLumarcApp app;
  app.CatchTerminationSignals();
  if (!app.InitInstance(QStringList{QCoreApplication::applicationFilePath()}, {false, true, {}})) return 1;
  QCoreApplication::processEvents();

  auto& router = platform::CommandRouter::Instance();
  for (int i = 1; i < argc && !app.ExitRequested(); ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--image") {
      const char* value = next();
      if (!value) return Usage("missing value after --image");
      auto* image = new CRkImage;
      if (!image->LoadFile(value)) {
        delete image;
        return Usage((std::string("cannot read ") + value).c_str());
      }
      CLumarcDoc::ResetImage(app.Document()->m_pImage, image);
      if (g_pView) {
        g_pView->UpdateZoom();
        g_pView->UpdateScrollSizes();
        g_pView->InvalidateAll();
      }
      QCoreApplication::processEvents();
    } else if (arg == "--shot-dialog") {
      const char* value = next();
      if (!value) return Usage("missing value after --shot-dialog");
      const QString shot = QString::fromLocal8Bit(value);
      script.QueueInspect([shot, &shotFailed](platform::Dialog& dialog) {
        if (!SaveShot(dialog, shot)) {
          std::fprintf(stderr, "lumarc-drive: cannot write %s\n", shot.toLocal8Bit().constData());
          shotFailed = true;
        }
      });
    } else if (arg == "--pick") {
      const char* value = next();
      int x = 0, y = 0;
      char end = 0;
      if (!value || std::sscanf(value, "%d,%d%c", &x, &y, &end) != 2) return Usage("--pick needs X,Y");
      if (CQVMView* view = app.MainFrame()->MosaicView()) Pick(*view, QPointF(x, y));
      QCoreApplication::processEvents();
      std::printf("cell: %s\n", app.MainFrame()->SecondText().c_str());
    } else if (arg == "--copy-temp") {
      const char* value = next();
      if (!value) return Usage("missing value after --copy-temp");
      std::error_code ec;
      std::filesystem::create_directories(value, ec);
      const std::string& folder = app.Document()->m_tempFolder;
      if (ec || folder.empty()) return Usage((std::string("cannot copy into ") + value).c_str());
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::filesystem::copy_file(entry.path(), std::filesystem::path(value) / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return Usage((std::string("cannot copy into ") + value).c_str());
      }
    } else if (arg == "--file" || arg == "--folder" || arg == "--color" || arg == "--set" || arg == "--screenshot") {
      const char* value = next();
      if (!value) return Usage(("missing value after " + arg).c_str());
      if (arg == "--file") {
        script.QueueFile(value);
      } else if (arg == "--folder") {
        script.QueueFolder(value);
      } else if (arg == "--color") {
        if (std::string(value) == "cancel") {
          script.QueueColorCancel();
        } else {
          script.QueueColor(static_cast<unsigned>(std::strtoul(value, nullptr, 16)));
        }
      } else if (arg == "--set") {
        const std::string v = value;
        const auto eq = v.find('=');
        if (eq == std::string::npos) return Usage("--set needs ID=VALUE");
        script.QueueSet(std::atoi(v.substr(0, eq).c_str()), v.substr(eq + 1));
      } else {
        QCoreApplication::processEvents();
        if (!SaveShot(*app.MainFrame(), QString::fromLocal8Bit(value)))
          return Usage(("cannot write " + std::string(value)).c_str());
      }
    } else if (arg == "--wait") {
      if (app.MainFrame()->isVisible()) QApplication::exec();
    } else if (arg == "--ok") {
      script.QueueModal({});
    } else if (arg == "--cancel") {
      script.QueueCancel();
    } else if (arg == "--no") {
      script.QueueNo();
    } else if (!arg.empty() && (std::isdigit(static_cast<unsigned char>(arg[0])) != 0)) {
      const int id = std::atoi(arg.c_str());
      if (!router.Query(id).enabled) {
        std::printf("disabled: %d\n", id);
      } else {
        router.Execute(id);
      }
      QCoreApplication::processEvents();
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
    std::fflush(stdout);
  }

  int status = shotFailed ? 2 : 0;
  for (const auto& f : script.failures()) {
    std::printf("failure: %s\n", f.c_str());
    status = 1;
  }
  for (const auto& u : script.Unused()) {
    std::printf("unused: %s\n", u.c_str());
    status = 1;
  }
  app.MainFrame()->close();
  app.ExitInstance();
  return status;
}
