#pragma once
// Toolbar and window icons, drawn by the program itself.
#include <QIcon>

namespace resources {
QIcon ToolbarIcon(int commandId);
QIcon MainIcon();
}  // namespace resources
