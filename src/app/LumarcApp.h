#pragma once
// CLumarcApp: starts the program as a single instance, creates the document,
// the frame and the views, processes the command line and shows the main
// window; at the end it saves the profile.
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>

class CLumarcDoc;
class CMainFrame;
class QLocalServer;
class QLockFile;
class QTimer;

class CLumarcApp : public QObject {
  Q_OBJECT
 public:
  CLumarcApp();
  ~CLumarcApp() override;

  struct Options {
    bool singleInstance = true;  // off in tests and lumarc-drive
    bool show = true;
    std::string instanceName;  // default: the executable's name
  };
  // The start-up sequence; false ends the program before the event loop.
  bool InitInstance(const QStringList& arguments, const Options& options);
  bool InitInstance(const QStringList& arguments) { return InitInstance(arguments, Options{}); }
  int ExitInstance();

  void OnAppAbout();
  // The framework's document commands: the document stores nothing, so these
  // only change its title.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  bool OpenDocumentFile(const std::string& path);
  void OpenDroppedFile(const std::string& path);

  // SIGTERM, SIGHUP and SIGINT end the program through RequestExit.
  void CatchTerminationSignals();
  // Ends the program as the exit command does, as soon as that is safe: a
  // capture recording or test loop is stopped and a dialog waiting for an
  // answer cancelled, a running command or long operation ends first, and
  // only the main event loop is left. Later requests change nothing.
  void RequestExit();
  bool ExitRequested() const { return m_exitRequested; }

  std::string m_startFolder;
  std::string m_documentPath;   // the framework's document file, "" when untitled
  std::string m_documentTitle;  // "無題" for a new document
  int m_raiseRequests = 0;      // requests of later copies to come forward
  int m_raised = 0;             // of them, the ones that brought the window forward

  CLumarcDoc* Document() const { return m_document.get(); }
  CMainFrame* MainFrame() const { return m_frame.get(); }

 private:
  bool ClaimSingleInstance(const QString& name);
  void SetDocumentTitle(const std::string& title);
  void TryPendingExit();

  std::unique_ptr<CLumarcDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
  bool m_exitRequested = false;
  QTimer* m_exitTimer = nullptr;
};

// The one application object.
CLumarcApp& theApp();
