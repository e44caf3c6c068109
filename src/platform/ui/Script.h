#pragma once
// The test script: answers for message boxes, file, folder and colour dialogs
// and modal dialogs, so that the real program runs without a person in front
// of it (tests and lumarc-drive). While a script is active nothing waits for
// input: every dialog takes its answer from the queue of its kind, and a dialog
// that finds no answer is recorded as a failure and cancelled.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Dialog;

struct ModalAnswer {
  std::vector<std::pair<int, std::string>> sets;  // control id, value
  bool cancel = false;
  // Runs after the sets are applied, before OK or Cancel (tests inspect the
  // live dialog here).
  std::function<void(Dialog&)> inspect;
};

class Script {
 public:
  static Script& Instance();

  bool active() const { return active_; }
  void Activate(bool on);
  // Forgets every answer, message and failure.
  void Reset();

  // Queueing answers.
  void QueueFile(const std::string& path);
  void QueueFolder(const std::string& path);
  void QueueColor(unsigned rgb);  // 0xRRGGBB
  void QueueColorCancel();        // the next colour dialog is cancelled
  void QueueSet(int id, const std::string& value);  // joins the open modal answer
  // Joins the open modal answer too: runs on the live dialog after the sets.
  void QueueInspect(std::function<void(Dialog&)> inspect);
  void QueueModal(ModalAnswer answer);
  // Cancels the next modal dialog, or the pending sets' dialog, or the next
  // file or folder dialog, whichever comes first.
  void QueueCancel();
  void QueueNo();

  // Taking answers (the dialogs of the layer call these).
  enum class Take { kAnswer, kCancel, kMissing };
  Take TakeFile(std::string& path);
  Take TakeFolder(std::string& path);
  Take TakeColor(unsigned& rgb);
  Take TakeModal(ModalAnswer& answer);
  // True for Yes, false for No.
  bool TakeQuestion();

  // What the program showed. Short of memory, a message is still handed to
  // onMessage, and kept only when there is room for it.
  void RecordMessage(const std::string& text);
  const std::vector<std::string>& messages() const { return messages_; }
  // Files and addresses the program asked the desktop to open.
  void RecordOpen(const std::string& target);
  const std::vector<std::string>& opened() const { return opened_; }
  void RecordFailure(const std::string& what);
  const std::vector<std::string>& failures() const { return failures_; }
  // Answers nobody took, described.
  std::vector<std::string> Unused() const;

  // Called for every message box shown while the script is active.
  std::function<void(const std::string&)> onMessage;
  // Called for every file or address handed to the desktop.
  std::function<void(const std::string&)> onOpen;

 private:
  struct Cancel {
    bool used = false;
  };
  struct FileItem {
    std::string path;
    std::shared_ptr<Cancel> cancel;  // set when the item is a shared cancel
  };
  struct ModalItem {
    ModalAnswer answer;
    std::shared_ptr<Cancel> cancel;
    bool open = false;  // still collecting --set values
  };

  static Take TakePath(std::deque<FileItem>& queue, std::string& path);
  void CloseOpenModal();
  ModalAnswer& OpenModal();

  bool active_ = false;
  std::deque<FileItem> files_;
  std::deque<FileItem> folders_;
  std::deque<long long> colors_;  // -1: cancel
  std::deque<ModalItem> modals_;
  int nos_ = 0;
  std::vector<std::string> messages_;
  std::vector<std::string> failures_;
  std::vector<std::string> opened_;
};

}  // namespace platform
