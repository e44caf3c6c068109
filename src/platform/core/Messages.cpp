/*
 * A function-local static holds the one handler, built on first use; ShowMessage drops text while
 * that handler is empty.
 */
#include "platform/core/Messages.h"

#include <utility>

namespace platform {
namespace {
MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}
}  // namespace

void ShowMessage(const std::string& text) {
  if (Handler()) Handler()(text);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform
