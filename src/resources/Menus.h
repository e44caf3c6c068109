#pragma once
// Menus, toolbars and accelerator tables of the program, as tables that the
// frame and the views build their Qt menus and bars from.
#include <string>
#include <vector>

namespace resources {

// A menu item: a command (id > 0), a separator (id 0, no text) or a popup
// (id 0 with children).
struct MenuItem {
  int id = 0;
  std::string text;
  std::vector<MenuItem> children{};  // may be left out of a table's item
  bool IsSeparator() const { return id == 0 && text.empty() && children.empty(); }
  bool IsPopup() const { return id == 0 && !children.empty(); }
};

struct MenuTemplate {
  int id;
  std::vector<MenuItem> popups;
};

// A toolbar: command ids in order, 0 for a separator.
struct ToolbarTemplate {
  int id;
  std::vector<int> buttons;
};

struct Accelerator {
  std::string keys;  // in QKeySequence's portable form
  int command;
};

extern const MenuTemplate kMainMenu;        // 128, the frame's menu bar
extern const MenuTemplate kViewContextMenu; // 170, the main view's context menu
extern const MenuTemplate kMosaicContextMenu;  // 207, the mosaic view's context menu
extern const MenuTemplate kEditorMenu;      // 206, the filter editor's menu bar (not attached)

extern const ToolbarTemplate kMainToolbar;  // 213, the one attached toolbar
extern const ToolbarTemplate kEditorToolbar;   // 128 (not attached)
extern const ToolbarTemplate kLayerToolbar;    // 183 (not attached)
extern const ToolbarTemplate kMosaicToolbar;   // 203 (not attached)

extern const std::vector<Accelerator> kAccelerators;  // 128

// Every command id that a menu or toolbar table names, once.
std::vector<int> CommandIdsOf(const MenuTemplate& menu);

// Tooltip and status prompt of a command ("prompt\ntooltip" in the string table).
std::string CommandPrompt(int id);

}  // namespace resources
