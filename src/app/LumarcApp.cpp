#include "app/LumarcApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "dialogs/AboutDlg.h"
#include "dialogs/SaveOptionDlgs.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "platform/core/Messages.h"
#include "platform/core/SaveOptions.h"
#include "platform/core/TempFolder.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Locale.h"
#include "platform/ui/PaintThreads.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "platform/ui/TerminationSignals.h"
#include "resources/CommandIds.h"

namespace {

CLumarcApp* g_app = nullptr;

constexpr const char* kTitle = "Zandoria";
constexpr const char* kTemplateTitle = "Lumarc";
constexpr const char* kUntitled = "無題";
constexpr const char* kDocumentFilter = "Lumar ﾌｧｲﾙ (*.lmc)|*.lmc|すべてのファイル (*.*)|*||";
// How often a requested exit looks again whether it can be done.
constexpr int kExitRetryMs = 50;

// The executable's name, which names the single-instance lock.
QString ExecutableName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

// The option dialogs of the picture saves, for the image layer.
bool AskSaveOptions(int type, platform::SaveOptions& options) {
  switch (type) {
    case 0: {
      CJpegSaveDlg dlg;
      if (dlg.DoModal() != platform::IDOK) return false;
      options.quality = dlg.m_quality;
      options.progressive = dlg.m_progressive == 1 ? 1 : 0;
      return true;
    }
    case 2: {
      CPngSaveDlg dlg;
      if (dlg.DoModal() != platform::IDOK) return false;
      options.interlace = dlg.m_interlace == 1 ? 1 : 0;
      return true;
    }
    case 3: {
      CTiffSaveDlg dlg;
      if (dlg.DoModal() != platform::IDOK) return false;
      options.compression = dlg.m_compression;
      return true;
    }
    default:
      return true;
  }
}

// Prints the main view's picture as the screen shows it.
void PrintMainView(QPrinter& printer) {
  QPainter painter(&printer);
  if (g_pView) g_pView->viewport()->render(&painter);
}

}  // namespace

CLumarcApp& theApp() { return *g_app; }

CLumarcApp::CLumarcApp() { g_app = this; }

CLumarcApp::~CLumarcApp() {
  // Handlers hold pointers to the objects that go now.
  platform::CommandRouter::Instance().Clear();
  // The frame goes before the document, as the framework closed them.
  m_frame.reset();
  m_document.reset();
  if (g_app == this) g_app = nullptr;
}

bool CLumarcApp::ClaimSingleInstance(const QString& executable) {
  const QString name = executable + "-" + QString::number(getuid());
  // An absolute path: the lock goes at the end, after the file dialogs have
  // moved the current folder.
  const std::string base = platform::SystemTempDirectory();
  if (base.empty()) return true;  // no temporary directory: nothing to hold, as below
  m_lock = std::make_unique<QLockFile>(QString::fromStdString(base) + "/" + name + ".lock");
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0)) {
    if (m_lock->error() != QLockFile::LockFailedError) {
      // No lock can be made here (an unusable temporary directory), so no
      // other copy holds one either: run without it.
      m_lock.reset();
      return true;
    }
    // Another copy runs: ask it to come forward, then end.
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(1000)) {
      socket.write("raise\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    return false;
  }
  QLocalServer::removeServer(name);
  m_server = new QLocalServer(this);
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        const QByteArray what = peer->readAll();
        // The first copy comes forward only while its caption is the title.
        if (!what.startsWith("raise")) return;
        ++m_raiseRequests;
        if (m_frame && m_frame->windowTitle() == kTitle) {
          m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMinimized);
          m_frame->raise();
          m_frame->activateWindow();
          ++m_raised;
        }
        peer->disconnectFromServer();
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
  m_server->listen(name);
  return true;
}

bool CLumarcApp::InitInstance(const QStringList& arguments, const Options& options) {
  const QString executable =
      options.instanceName.empty() ? ExecutableName() : QString::fromStdString(options.instanceName);
  if (options.singleInstance && !ClaimSingleInstance(executable)) return false;
  m_startFolder = QDir::currentPath().toStdString();
  // Before the first paint, while threads can still be had.
  platform::StartPaintThreads();
  // Qt's own dialogs, buttons and formats in Japanese, as the rest of the
  // program, whatever the machine's locale.
  platform::UseJapaneseLocale(this);
  platform::SetMessageBoxCaption(kTitle);
  // What the image layer asks of the user goes through the real dialogs.
  platform::SetMessageHandler([](const std::string& text) { platform::MessageBox(text); });
  platform::SetSaveOptionsPrompt(AskSaveOptions);

  // Document, frame and views.
  auto& router = platform::CommandRouter::Instance();
  m_document = std::make_unique<CLumarcDoc>();
  m_frame = std::make_unique<CMainFrame>();
  if (!m_frame->Create()) return false;
  m_frame->setAcceptDrops(true);
  g_pView->OnInitialUpdate();
  g_pQVMView->OnInitialUpdate();
  m_document->RegisterCommands(router);
  m_frame->RegisterCommands(router);
  g_pView->RegisterCommands(router);
  g_pQVMView->RegisterCommands(router);
  router.On(ids::ID_APP_ABOUT, [this] { OnAppAbout(); });
  router.On(ids::ID_FILE_NEW, [this] { OnFileNew(); });
  router.On(ids::ID_FILE_OPEN, [this] { OnFileOpen(); });
  router.On(ids::ID_FILE_SAVE, [this] { OnFileSave(); });
  router.On(ids::ID_FILE_PRINT_SETUP, [] {
    QPrinter printer;
    QPageSetupDialog(&printer, g_pMainFrame).exec();
  });
  router.On(ids::ID_FILE_PRINT, [] {
    QPrinter printer;
    QPrintDialog dialog(&printer, g_pMainFrame);
    if (dialog.exec() == QDialog::Accepted) PrintMainView(printer);
  });
  router.On(ids::ID_FILE_PRINT_DIRECT, [] {
    QPrinter printer;
    PrintMainView(printer);
  });
  router.On(ids::ID_FILE_PRINT_PREVIEW, [] {
    QPrintPreviewDialog preview(g_pMainFrame);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [](QPrinter* p) { PrintMainView(*p); });
    preview.exec();
  });

  // Command line: the first file becomes the document (nothing is read from
  // it); a file that cannot be opened ends the start.
  QStringList files = arguments.mid(1);
  m_documentTitle = kUntitled;
  if (!files.isEmpty() && !OpenDocumentFile(files.first().toStdString())) return false;

  m_frame->setWindowTitle(kTitle);
  if (options.show) m_frame->showMaximized();

  // Every file once more; the one that is already the document only comes
  // forward.
  for (const QString& f : files) OpenDocumentFile(f.toStdString());
  m_frame->RefreshCommandStates();
  return true;
}

int CLumarcApp::ExitInstance() {
  platform::FlushProfile();
  return 0;
}

void CLumarcApp::SetDocumentTitle(const std::string& title) {
  m_documentTitle = title;
  if (m_frame) m_frame->setWindowTitle(QString::fromStdString(std::string(kTemplateTitle) + " - " + title));
}

bool CLumarcApp::OpenDocumentFile(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  const std::string absolute = info.absoluteFilePath().toStdString();
  if (!info.isFile() || !info.isReadable()) {
    platform::MessageBox(path + "\nファイルを開けませんでした。");
    return false;
  }
  if (absolute == m_documentPath) {
    if (m_frame) m_frame->activateWindow();
    return true;
  }
  m_documentPath = absolute;
  if (m_document) m_document->OnNewDocument();
  // At start-up the title comes after the caption is set.
  if (m_frame && m_frame->isVisible()) {
    SetDocumentTitle(info.fileName().toStdString());
  } else {
    m_documentTitle = info.fileName().toStdString();
  }
  return true;
}

void CLumarcApp::OpenDroppedFile(const std::string& path) { OpenDocumentFile(path); }

void CLumarcApp::CatchTerminationSignals() {
  new platform::TerminationSignals([this](int) { RequestExit(); }, this);
}

void CLumarcApp::RequestExit() {
  // A poster render stops at its next cell.
  platform::RequestTermination();
  if (m_exitRequested) return;
  m_exitRequested = true;
  m_exitTimer = new QTimer(this);
  connect(m_exitTimer, &QTimer::timeout, this, [this] { TryPendingExit(); });
  m_exitTimer->start(kExitRetryMs);
  TryPendingExit();
}

void CLumarcApp::TryPendingExit() {
  if (!m_frame) return;
  CLumarcDoc* doc = m_document.get();
  // 1. What runs until someone stops it stops as its stop command does: the
  //    recording keeps the frames it saved, the test loop ends after its
  //    frame.
  if (doc && !doc->m_busy) {
    if (g_pView && g_pView->m_captureSession) doc->OnCaptureStop();
    doc->OnCaptureTestStop();
  }
  // 2. A dialog waiting for an answer is cancelled, as Escape would.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(modal, &escape);
    return;
  }
  // 3. A command or long operation still running ends first: the close
  //    would be refused, or would pull the document away from under it.
  if (platform::CommandRouter::Instance().Running() || (doc && doc->m_busy) || !m_frame->IsFrameEnabled()) return;
  // 4. Only from the main event loop, which the close then ends.
  if (QThread::currentThread()->loopLevel() != 1) return;
  if (!m_frame->close()) return;
  m_exitTimer->stop();
  // Ended outright: a window without a parent (the capture range) would
  // keep the loop going.
  QCoreApplication::exit(0);
}

void CLumarcApp::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

void CLumarcApp::OnFileNew() {
  if (!m_document->OnNewDocument()) return;
  m_documentPath.clear();
  SetDocumentTitle(kUntitled);
}

void CLumarcApp::OnFileOpen() {
  if (const auto path = platform::GetOpenFileName(kDocumentFilter)) OpenDocumentFile(*path);
}

void CLumarcApp::OnFileSave() {
  std::string path = m_documentPath;
  if (path.empty()) {
    const auto chosen = platform::GetSaveFileName(kDocumentFilter, "lmc", m_documentTitle);
    if (!chosen) return;
    path = *chosen;
  }
  // The document stores nothing, so its file is written empty; a file that
  // already holds something (a picture opened as the document) is left as it
  // is rather than emptied.
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (!exists || std::filesystem::file_size(path, ec) == 0) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
      platform::MessageBox("ファイルを保存できませんでした。");
      return;
    }
  }
  m_documentPath = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  SetDocumentTitle(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
}
