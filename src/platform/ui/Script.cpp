/*
 * Keeps one process-wide queue of scripted answers for file, folder, colour and modal dialogs,
 * plus a count of questions to answer no. Queue calls append answers in script order, and Take
 * calls consume them as the dialogs appear, recording a failure when nothing is queued. Set and
 * inspect steps add to the last modal answer while it stays open; any other queued item, or any
 * take, closes it. Unused spells out what was never taken.
 */
#include "platform/ui/Script.h"

#include <new>

namespace platform {

Script& Script::Instance() {
  static Script script;
  return script;
}

void Script::Activate(bool on) { active_ = on; }

// Leaves the active flag and the onMessage and onOpen callbacks as they are.
void Script::Reset() {
  files_.clear();
  folders_.clear();
  colors_.clear();
  modals_.clear();
  nos_ = 0;
  messages_.clear();
  failures_.clear();
  opened_.clear();
}

void Script::CloseOpenModal() {
  if (!modals_.empty()) modals_.back().open = false;
}

void Script::QueueFile(const std::string& path) {
  CloseOpenModal();
  files_.push_back({path, nullptr});
}

void Script::QueueFolder(const std::string& path) {
  CloseOpenModal();
  folders_.push_back({path, nullptr});
}

void Script::QueueColor(unsigned rgb) {
  CloseOpenModal();
  colors_.push_back(rgb);
}

void Script::QueueColorCancel() {
  CloseOpenModal();
  // A negative entry is what TakeColor takes as a cancel.
  colors_.push_back(-1);
}

ModalAnswer& Script::OpenModal() {
  // A fresh answer begins unless the last one is still open and is not a shared cancel.
  if (modals_.empty() || !modals_.back().open || modals_.back().cancel) {
    modals_.push_back(ModalItem{});
    modals_.back().open = true;
  }
  return modals_.back().answer;
}

void Script::QueueSet(int id, const std::string& value) { OpenModal().sets.emplace_back(id, value); }

void Script::QueueInspect(std::function<void(Dialog&)> inspect) {
  ModalAnswer& answer = OpenModal();
  if (!answer.inspect) {
    answer.inspect = std::move(inspect);
    return;
  }
  // A second one runs after the first.
  answer.inspect = [first = std::move(answer.inspect), second = std::move(inspect)](Dialog& d) {
    first(d);
    second(d);
  };
}

void Script::QueueModal(ModalAnswer answer) {
  CloseOpenModal();
  // Queued already closed, so a following set step starts an answer of its own.
  modals_.push_back(ModalItem{std::move(answer), nullptr, false});
}

void Script::QueueCancel() {
  // A cancel right after set steps ends that open answer. Otherwise one shared Cancel goes into
  // the modal, file and folder queues, and whichever of those dialogs asks first spends it.
  if (!modals_.empty() && modals_.back().open) {
    modals_.back().answer.cancel = true;
    modals_.back().open = false;
    return;
  }
  auto shared = std::make_shared<Cancel>();
  ModalItem item;
  item.answer.cancel = true;
  item.cancel = shared;
  modals_.push_back(std::move(item));
  files_.push_back({"", shared});
  folders_.push_back({"", shared});
}

void Script::QueueNo() {
  CloseOpenModal();
  ++nos_;
}

Script::Take Script::TakePath(std::deque<FileItem>& queue, std::string& path) {
  while (!queue.empty()) {
    FileItem item = queue.front();
    queue.pop_front();
    if (item.cancel) {
      if (item.cancel->used) continue;  // taken by another kind of dialog
      item.cancel->used = true;
      return Take::kCancel;
    }
    path = item.path;
    return Take::kAnswer;
  }
  return Take::kMissing;
}

Script::Take Script::TakeFile(std::string& path) {
  CloseOpenModal();
  const Take t = TakePath(files_, path);
  if (t == Take::kMissing) RecordFailure("file dialog without an answer");
  return t;
}

Script::Take Script::TakeFolder(std::string& path) {
  CloseOpenModal();
  const Take t = TakePath(folders_, path);
  if (t == Take::kMissing) RecordFailure("folder dialog without an answer");
  return t;
}

Script::Take Script::TakeColor(unsigned& rgb) {
  CloseOpenModal();
  if (colors_.empty()) {
    RecordFailure("colour dialog without an answer");
    return Take::kMissing;
  }
  const long long answer = colors_.front();
  colors_.pop_front();
  if (answer < 0) return Take::kCancel;
  rgb = static_cast<unsigned>(answer);
  return Take::kAnswer;
}

Script::Take Script::TakeModal(ModalAnswer& answer) {
  while (!modals_.empty()) {
    // A shared cancel already spent by a file or folder dialog is skipped; an unspent one is
    // marked, so those queues skip their copies.
    ModalItem item = std::move(modals_.front());
    modals_.pop_front();
    if (item.cancel) {
      if (item.cancel->used) continue;
      item.cancel->used = true;
    }
    answer = std::move(item.answer);
    return answer.cancel ? Take::kCancel : Take::kAnswer;
  }
  RecordFailure("modal dialog without an answer");
  return Take::kMissing;
}

bool Script::TakeQuestion() {
  // Each queued no answers one question with false; with none left, every question is answered
  // yes.
  if (nos_ > 0) {
    --nos_;
    return false;
  }
  return true;
}

void Script::RecordMessage(const std::string& text) {
  // Told even when no memory is left to keep it (the memory message).
  try {
    messages_.push_back(text);
  } catch (const std::bad_alloc&) {
  }
  if (onMessage) onMessage(text);
}

void Script::RecordOpen(const std::string& target) {
  opened_.push_back(target);
  if (onOpen) onOpen(target);
}

void Script::RecordFailure(const std::string& what) { failures_.push_back(what); }

std::vector<std::string> Script::Unused() const {
  std::vector<std::string> out;
  // A shared cancel is listed once, from the file queue, and only while unspent; its folder and
  // modal copies are not listed.
  for (const auto& f : files_)
    if (!f.cancel) out.push_back("--file " + f.path);
    else if (!f.cancel->used) out.push_back("--cancel");
  for (const auto& f : folders_)
    if (!f.cancel) out.push_back("--folder " + f.path);
  for (long long c : colors_) out.push_back(c < 0 ? std::string("--color cancel") : "--color " + std::to_string(c));
  for (const auto& m : modals_) {
    if (m.cancel) continue;  // reported with the files
    std::string s;
    for (const auto& [id, v] : m.answer.sets) s += "--set " + std::to_string(id) + "=" + v + " ";
    if (m.answer.cancel) s += "--cancel";
    // An answer with neither sets nor a cancel, such as one holding only an inspect, is shown as a
    // plain modal answer.
    if (s.empty()) s = "modal answer";
    out.push_back(s);
  }
  for (int i = 0; i < nos_; ++i) out.push_back("--no");
  return out;
}

}  // namespace platform
