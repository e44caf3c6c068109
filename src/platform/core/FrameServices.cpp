#include "platform/core/FrameServices.h"

namespace platform {
namespace {
HeadlessFrame g_headless;
FrameServices* g_frame = nullptr;
}  // namespace

FrameServices& Frame() { return g_frame ? *g_frame : g_headless; }

FrameServices* SetFrame(FrameServices* services) {
  FrameServices* previous = g_frame;
  g_frame = services;
  return previous;
}

}  // namespace platform
