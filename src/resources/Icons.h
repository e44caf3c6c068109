#pragma once
// Toolbar and window icons, drawn by the program itself.
#include <QIcon>
#include <QImage>

namespace resources {
QIcon ToolbarIcon(int commandId);
// The program's icon: the window's (32 pixels), and at any size for the
// desktop's icon theme.
QIcon MainIcon();
QImage MainIconImage(int size);
}  // namespace resources
