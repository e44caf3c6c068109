/*
 * Checks the editor menu resource against the command router and the filter command table: every
 * command item has a handler, each filter command appears once, and chosen items sit under the
 * expected popup path with the expected text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "commands/FilterCommands.h"
#include "resources/Menus.h"
#include "support/AppFixture.h"

namespace {

// The path of every command item, popups joined by " > ".
void Walk(const std::vector<resources::MenuItem>& items, const std::string& path,
          const std::function<void(const std::string&, const resources::MenuItem&)>& fn) {
  for (const resources::MenuItem& item : items) {
    if (item.IsPopup()) {
      // A top-level popup starts the path with its own text alone; deeper popups are appended
      // after " > ".
      Walk(item.children, path.empty() ? item.text : path + " > " + item.text, fn);
    } else if (item.id > 0) {
      // Only items with a positive id reach fn; the others are left out of every check below.
      fn(path, item);
    }
  }
}

}  // namespace

class EditorMenu : public testing_support::AppTest {};

TEST_F(EditorMenu, EveryItemIsRouted) {
  const std::vector<int> ids = resources::CommandIdsOf(resources::kEditorMenu);
  ASSERT_FALSE(ids.empty());
  for (int id : ids) EXPECT_TRUE(platform::CommandRouter::Instance().HasHandler(id)) << id;
}

TEST_F(EditorMenu, HoldsEveryFilterCommandOnceButThePastelDuplicate) {
  std::multiset<int> items;
  Walk(resources::kEditorMenu.popups, "",
       [&](const std::string&, const resources::MenuItem& item) { items.insert(item.id); });
  int filters = 0;
  for (const auto& [id, rule] : commands::AllFilterCommandIds()) {
    if (rule != commands::UpdateRule::kFilter) continue;
    ++filters;
    // Command 33066 must be absent; every other command under the filter rule must appear exactly
    // once.
    EXPECT_EQ(items.count(id), id == 33066 ? 0u : 1u) << id;
  }
  // Pins the number of filter-rule commands, so one dropped from the table fails here instead of
  // passing unnoticed.
  EXPECT_EQ(filters, 182);
  EXPECT_EQ(items.count(32886), 1u);
  EXPECT_EQ(items.count(32898), 1u);
}

TEST_F(EditorMenu, PlacesAndTextsOfTheBlurAndSharpenCommands) {
  std::map<int, std::string> where;
  Walk(resources::kEditorMenu.popups, "",
       [&](const std::string& path, const resources::MenuItem& item) { where[item.id] = path + " > " + item.text; });
  // The texts are compared with their trailing spaces, as stored.
  EXPECT_EQ(where[32809], "dummy > フィルタ > ぼかし > ぼかし ");
  EXPECT_EQ(where[32818], "dummy > フィルタ > シャープ > シャープ ");
  EXPECT_EQ(where[32819], "dummy > フィルタ > シャープ > アンシャープマスク ");
  EXPECT_EQ(where[32820], "dummy > フィルタ > その他 > カスタムフィルタ ");
  EXPECT_EQ(where[32822], "dummy > フィルタ > ぼかし > ぼかし強 ");
  EXPECT_EQ(where[32823], "dummy > フィルタ > ぼかし > 流れるように ");
  EXPECT_EQ(where[32871], "dummy > フィルタ > 光の拡散 > クラウド");
  EXPECT_EQ(where[32807], "dummy > 編集 > 塗りつぶし ");
  EXPECT_EQ(where[33025], "dummy > グラデーション > グラデーション > 左から右へ");
  EXPECT_EQ(resources::kEditorMenu.popups.front().text, "ﾌｧｲﾙ(&F)");
}
