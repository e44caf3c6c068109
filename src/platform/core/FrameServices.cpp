/*
 * Holds the installed frame services, with a do-nothing headless instance when none is installed,
 * and each thread's innermost DeferredRows, which links to the one it hides.
 */
#include "platform/core/FrameServices.h"

namespace platform {
namespace {
HeadlessFrame g_headless;
FrameServices* g_frame = nullptr;
thread_local DeferredRows* t_deferred = nullptr;
}  // namespace

FrameServices& Frame() { return g_frame ? *g_frame : g_headless; }

FrameServices* SetFrame(FrameServices* services) {
  FrameServices* previous = g_frame;
  g_frame = services;
  return previous;
}

// Pushes onto the thread's chain and the destructor pops, so scopes must end in reverse order of
// creation.
DeferredRows::DeferredRows() : previous_(t_deferred) { t_deferred = this; }
DeferredRows::~DeferredRows() { t_deferred = previous_; }
DeferredRows* ThreadDeferredRows() { return t_deferred; }

}  // namespace platform
