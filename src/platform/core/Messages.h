#pragma once
// Message boxes with an OK button, as the image layer raises them. The UI
// layer installs the real box; until then a message is dropped.
#include <functional>
#include <string>

namespace platform {

using MessageHandler = std::function<void(const std::string& text)>;

void ShowMessage(const std::string& text);
// Installs a handler (an empty one drops messages again); returns the previous.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace platform
