/*
 * Keeps a set of the addresses of every DialogTemplate now alive. Each constructor adds the new
 * object, including the copy and move constructors, and the destructor removes it. Assignment
 * leaves both objects registered as they were. AllTemplates copies the set and sorts it by id.
 */
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {

// Templates are globals of the resource files: the set is made on the first
// registration, so it outlives every template built after it.
std::set<const DialogTemplate*>& Registry() {
  static std::set<const DialogTemplate*> templates;
  return templates;
}

}  // namespace

DialogTemplate::DialogTemplate(int id, std::string caption, int cx, int cy, std::vector<ControlTemplate> controls,
                               int fontPoints)
    : id(id), caption(std::move(caption)), cx(cx), cy(cy), controls(std::move(controls)), fontPoints(fontPoints) {
  Registry().insert(this);
}

DialogTemplate::DialogTemplate(const DialogTemplate& other)
    : id(other.id),
      caption(other.caption),
      cx(other.cx),
      cy(other.cy),
      controls(other.controls),
      fontPoints(other.fontPoints) {
  Registry().insert(this);
}

DialogTemplate::DialogTemplate(DialogTemplate&& other) noexcept
    : id(other.id),
      caption(std::move(other.caption)),
      cx(other.cx),
      cy(other.cy),
      controls(std::move(other.controls)),
      fontPoints(other.fontPoints) {
  // The moved-from template stays listed until its own destructor runs.
  Registry().insert(this);
}

DialogTemplate::~DialogTemplate() { Registry().erase(this); }

std::vector<const DialogTemplate*> AllTemplates() {
  std::vector<const DialogTemplate*> all(Registry().begin(), Registry().end());
  // The set orders by address, so templates that share an id stay in address order through the
  // stable sort.
  std::stable_sort(all.begin(), all.end(),
                   [](const DialogTemplate* a, const DialogTemplate* b) { return a->id < b->id; });
  return all;
}

}  // namespace platform
