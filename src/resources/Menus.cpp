/*
 * Holds the menus, toolbars and accelerators as plain tables, and two lookups over them.
 * CommandIdsOf walks a menu tree and lists each command id once, in the order the menu shows it.
 * CommandPrompt maps a command id to its status text.
 */
#include "resources/Menus.h"

#include <map>
#include <set>

#include "resources/CommandIds.h"

namespace resources {

const MenuTemplate kMainMenu{
    128,
    {
        {0, "ファイル(&F)",
         {{32899, "フォトモザイク画像を開く..."}, {33099, "コマ画像リストを開く"}, {33100, "コマ画像リストをクリア"}, {},
          {57665, "終了"}}},
        {0, "編集(&E)", {{33101, "戻る"}, {33102, "進む"}, {}, {33119, "全範囲実行"}, {33120, "１枚だけ実行"}}},
        {0, "設定(&S)", {{33118, "設定"}}},
        {0, "ヘルプ(&H)", {{57664, "バージョン情報..."}, {33072, "使い方"}}},
    }};

const MenuTemplate kViewContextMenu{170, {{0, "表示", {{32880, "画面にフィット"}, {32881, "等倍で表示"}}}}};

const MenuTemplate kMosaicContextMenu{207, {{0, "表示", {{33095, "画面にフィット"}, {33096, "等倍で表示"}}}}};

// The filter editor's menu bar; it stays in the resources and is offered by
// no window.
const MenuTemplate kEditorMenu{
    206,
    {
        {0, "ファイル(&F)", {{32899, "フォトモザイク画像を開く..."}, {32900, "名前を付けて保存..."}, {}, {57665, "終了"}}},
        {0, "編集(&E)", {{32884, "元に戻す"}, {32885, "やり直し"}}},
        {0, "表示(&V)",
         {{32977, "ツールバー"}, {32978, "ステータスバー"}, {32979, "履歴リスト"}, {32976, "全画面表示"}}},
        {0, "合成", {{32886, "合成モード"}}},
        {0, "ヘルプ(&H)", {{32904, "操作マニュアル"}, {33070, "作者のHP"}, {57664, "バージョン情報..."}}},
    }};

// A 0 in a toolbar list is a separator, so this bar has eight buttons in five groups.
const ToolbarTemplate kMainToolbar{213, {32899, 33099, 0, 33101, 33102, 0, 33118, 0, 33119, 33120, 0, 33072}};
const ToolbarTemplate kEditorToolbar{128, {32899, 32900, 0, 32884, 32885, 0, 57664}};
const ToolbarTemplate kLayerToolbar{183, {32790, 32788, 32789, 32787}};
const ToolbarTemplate kMosaicToolbar{203, {33094, 33097, 33103, 0, 33079, 33084, 33085, 33086, 33091}};

// Some commands have two key sequences, such as undo on Ctrl+Z and Alt+Backspace.
const std::vector<Accelerator> kAccelerators{
    {"Ctrl+N", ids::ID_FILE_NEW},        {"Ctrl+O", ids::ID_FILE_OPEN},         {"Ctrl+S", ids::ID_FILE_SAVE},
    {"Ctrl+P", ids::ID_FILE_PRINT},      {"Ctrl+Z", ids::ID_EDIT_UNDO_STD},     {"Alt+Backspace", ids::ID_EDIT_UNDO_STD},
    {"Ctrl+X", ids::ID_EDIT_CUT},        {"Shift+Del", ids::ID_EDIT_CUT},       {"Ctrl+C", ids::ID_EDIT_COPY},
    {"Ctrl+Ins", ids::ID_EDIT_COPY},     {"Ctrl+V", ids::ID_EDIT_PASTE},        {"Shift+Ins", ids::ID_EDIT_PASTE},
    {"F6", ids::ID_NEXT_PANE},           {"Shift+F6", ids::ID_PREV_PANE},
};

namespace {
// Depth-first walk; ids of 0 (separators and popups) are skipped, and set::insert reports a
// repeated id so it is not appended twice. For kMainMenu the result starts 32899, 33099, 33100,
// 57665, 33101.
void Collect(const std::vector<MenuItem>& items, std::vector<int>& out, std::set<int>& seen) {
  for (const MenuItem& item : items) {
    if (item.id > 0 && seen.insert(item.id).second) out.push_back(item.id);
    Collect(item.children, out, seen);
  }
}
}  // namespace

// Each call starts from an empty set, so ids repeated across different menus still appear in each
// menu's own list.
std::vector<int> CommandIdsOf(const MenuTemplate& menu) {
  std::vector<int> out;
  std::set<int> seen;
  Collect(menu.popups, out, seen);
  return out;
}

// The map is built once, on the first call. Any id without an entry, such as 33100 or 57665, gives
// an empty string.
std::string CommandPrompt(int id) {
  static const std::map<int, std::string> prompts{
      {32899, "フォトモザイク画像を開く"},
      {33099, "コマ画像リストを開く"},
      {33101, "戻る"},
      {33102, "進む"},
      {33118, "設定"},
      {33119, "全範囲実行"},
      {33120, "１枚だけ実行"},
      {33072, "使い方"},
      {33094, "フォトモザイク設定"},
      {33097, "フォトモザイク実行"},
  };
  auto it = prompts.find(id);
  return it == prompts.end() ? std::string() : it->second;
}

}  // namespace resources
