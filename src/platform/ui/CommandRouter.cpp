#include "platform/ui/CommandRouter.h"

#include <exception>
#include <new>
#include <string>

#include "platform/ui/CommonDialogs.h"

namespace platform {

CommandRouter& CommandRouter::Instance() {
  static CommandRouter router;
  return router;
}

void CommandRouter::On(int id, Handler handler) { handlers_[id] = std::move(handler); }

void CommandRouter::OnRange(int first, int last, const std::function<void(int)>& handler) {
  for (int id = first; id <= last; ++id) handlers_[id] = [handler, id] { handler(id); };
}

void CommandRouter::OnUpdate(int id, UpdateHandler update) { updates_[id] = std::move(update); }

void CommandRouter::OnUpdateRange(int first, int last, const std::function<void(CCmdUI&)>& update) {
  for (int id = first; id <= last; ++id) updates_[id] = update;
}

void CommandRouter::Remove(int id) {
  handlers_.erase(id);
  updates_.erase(id);
}

void CommandRouter::Clear() {
  handlers_.clear();
  updates_.clear();
  listeners_.clear();
}

bool CommandRouter::HasHandler(int id) const { return handlers_.count(id) != 0; }

CommandState CommandRouter::Query(int id) const {
  CommandState state;
  state.handled = HasHandler(id);
  CCmdUI ui(id);
  ui.Enable(state.handled);
  auto it = updates_.find(id);
  if (it != updates_.end() && it->second) it->second(ui);
  state.enabled = ui.enabled();
  state.checked = ui.checked();
  return state;
}

bool CommandRouter::Execute(int id) {
  const CommandState state = Query(id);
  if (!state.handled || !state.enabled) return false;
  return ExecuteUnchecked(id);
}

bool CommandRouter::ExecuteUnchecked(int id) {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return false;
  Handler handler = it->second;  // the handler may re-register commands
  {
    struct Count {
      int& n;
      ~Count() { --n; }
    } running{++running_};
    // A command that fails ends with a message, as the framework reported
    // exceptions that escaped a handler; the program goes on.
    try {
      handler();
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory();
    } catch (const std::exception& e) {
      // Its words take memory too.
      try {
        MessageBox(std::string("処理を続けられませんでした。\n") + e.what(), MB_OK | MB_ICONEXCLAMATION);
      } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
      }
    }
  }
  // Those who look at the commands' states after each one. Short of memory
  // they look again later (the frame does at its next idle moment); the
  // command said what failed.
  try {
    for (const auto& listener : std::vector(listeners_)) listener(id);
  } catch (const std::bad_alloc&) {
  }
  return true;
}

namespace {
// Made before memory runs short: the report takes none.
const std::string kOutOfMemory = "メモリが不足しています。";
}  // namespace

void ReportOutOfMemory() { MessageBox(kOutOfMemory, MB_OK | MB_ICONEXCLAMATION); }

void CommandRouter::AddListener(std::function<void(int)> afterCommand) {
  listeners_.push_back(std::move(afterCommand));
}

std::vector<int> CommandRouter::Ids() const {
  std::vector<int> ids;
  for (const auto& [id, h] : handlers_) ids.push_back(id);
  return ids;
}

}  // namespace platform
