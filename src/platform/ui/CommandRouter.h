#pragma once
// Command routing in place of message maps: a command id runs its handler, and
// an update handler decides whether the command is enabled and checked. Menus
// and toolbars ask the router before they show and after every command.
#include <functional>
#include <map>
#include <vector>

namespace platform {

// The state an update handler fills in. A command without a handler stays
// disabled, as menus of the original framework did.
class CCmdUI {
 public:
  explicit CCmdUI(int id) : m_nID(id) {}
  void Enable(bool on = true) { enabled_ = on; }
  void SetCheck(int check = 1) { checked_ = check != 0; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }
  const int m_nID;

 private:
  bool enabled_ = true;
  bool checked_ = false;
};

struct CommandState {
  bool handled = false;  // a handler exists
  bool enabled = false;
  bool checked = false;
};

class CommandRouter {
 public:
  using Handler = std::function<void()>;
  using UpdateHandler = std::function<void(CCmdUI&)>;

  static CommandRouter& Instance();

  void On(int id, Handler handler);
  void OnRange(int first, int last, const std::function<void(int)>& handler);
  void OnUpdate(int id, UpdateHandler update);
  void OnUpdateRange(int first, int last, const std::function<void(CCmdUI&)>& update);
  void Remove(int id);
  void Clear();

  bool HasHandler(int id) const;
  // The state that menus and toolbars show.
  CommandState Query(int id) const;
  // Runs the command when it has a handler and its update handler enables it;
  // returns whether it ran. Listeners hear of every command that ran.
  bool Execute(int id);
  // Runs the handler without asking the update handler (what a control that
  // sends the id regardless of its state would do).
  bool ExecuteUnchecked(int id);
  // Whether a command's handler is running (it may hand on events meanwhile,
  // or wait in a dialog).
  bool Running() const { return running_ > 0; }

  void AddListener(std::function<void(int)> afterCommand);
  std::vector<int> Ids() const;

 private:
  std::map<int, Handler> handlers_;
  std::map<int, UpdateHandler> updates_;
  std::vector<std::function<void(int)>> listeners_;
  int running_ = 0;
};

// The message a command that ran out of memory ends with. Takes no memory
// of its own and never raises std::bad_alloc: while memory stays short the
// box may not show, and the words go to the standard error instead.
void ReportOutOfMemory();

}  // namespace platform
