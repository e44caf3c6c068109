// The generator's settings dialog: start values, size coupling, enabling
// rules and their messages, validation, the settings file buttons, defaults,
// and what OK leaves in the document.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>

#include "GeneratorFixture.h"
#include "dialogs/MosaicSettingsDlg.h"
#include "mosaic/MosaicSettingsFile.h"

namespace generator_test {
namespace {

using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

class GeneratorDialogTest : public GeneratorTest {
 protected:
  // A picture of 800 x 600 and a selected tile of 50 x 40.
  void SetUp() override {
    GeneratorTest::SetUp();
    // m_pMosaic takes the 800 x 600 picture, from which the dialog's start texts 800 and 600 and
    // the coupled pair 5000 x 3750 (5000 x 600 / 800) follow.
    CLumarcDoc::ResetImage(doc().m_pMosaic, new CRkImage(800, 600, 0, 0, 0));
    // m_pImage is the selected tile of 50 x 40; its aspect gives the start cell height, 50 x 40 /
    // 50 = 40, and its presence is one of the conditions that enable the settings command.
    CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(50, 40, 0, 0, 0));
  }

  // Opens the dialog, runs `inspect` on it, then OK (or Cancel).
  void OpenDialog(std::function<void(Dialog&)> inspect, bool cancel = false,
                  std::vector<std::pair<int, std::string>> sets = {}) {
    // The answer is queued before Run so the modal loop finds it when the dialog opens: `sets` are
    // applied first (the blend test finds 1263 enabled inside `inspect` after setting 1262), then
    // `inspect` runs, then OK or Cancel ends the dialog.
    ModalAnswer answer;
    answer.sets = std::move(sets);
    answer.inspect = std::move(inspect);
    answer.cancel = cancel;
    Script::Instance().QueueModal(std::move(answer));
    // A false result from Run fails the test and returns from this helper only, so the caller's
    // own checks after OpenDialog still run.
    ASSERT_TRUE(Run(ids::ID_MOSAIC_SETTINGS));
  }

  // Reads the control's current text, so after a SetItemText it shows whatever the dialog's
  // coupling wrote back into the paired box.
  static std::string Text(Dialog& d, int id) { return d.GetItemText(id); }
  // Tests the enabled state, not the check state; the enabling rules are asserted with this, check
  // boxes with IsChecked.
  static bool On(Dialog& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
  // Clicks through the button itself, so the dialog's handler for that id runs as it would for a
  // user, including any file dialogs queued on Script.
  static void Click(Dialog& d, int id) { d.Item<QPushButton>(id)->click(); }
};

TEST_F(GeneratorDialogTest, FirstOpeningFillsTheStartValuesAndOkFixesTheGrid) {
  // Twelve list lines: the candidate slider starts at 20 (its echo 1258 reads "20"), but OK stores
  // at most as many candidates as lines, hence 12.
  for (int i = 0; i < 12; ++i) frame().InsertListItem("tile", 0);
  OpenDialog([](Dialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "フォトモザイク設定");
    EXPECT_EQ(Text(d, 1055), "800");
    EXPECT_EQ(Text(d, 1056), "600");
    EXPECT_EQ(Text(d, 1057), "5000");
    EXPECT_EQ(Text(d, 1058), "3750") << "5000 x 600 / 800";
    EXPECT_EQ(Text(d, 1059), "50");
    EXPECT_EQ(Text(d, 1060), "40");
    EXPECT_EQ(Text(d, 1061), "50");
    EXPECT_EQ(Text(d, 1062), "40") << "the selected tile's aspect";
    // Integer division on each axis: 3750 / 40 = 93 rows and 5000 / 50 = 100 columns, 93 x 100 =
    // 9300.
    EXPECT_EQ(Text(d, 1064), "9300") << "(3750 / 40) x (5000 / 50)";
    EXPECT_EQ(Text(d, 1063), "0");
    // Echoes of the sliders.
    const std::pair<int, std::string> echoes[] = {{1256, "100"}, {1257, "100"}, {1264, "50"}, {1258, "20"},
                                                  {1259, "50"},  {1260, "50"},  {1261, "50"}};
    for (const auto& [id, text] : echoes) EXPECT_EQ(Text(d, id), text) << id;
    EXPECT_EQ(Text(d, 1270), "赤を重視");
    EXPECT_EQ(Text(d, 1272), "青を重視");
    EXPECT_TRUE(On(d, 1251)) << "tint on";
    EXPECT_FALSE(On(d, 1252)) << "picture correction off";
    EXPECT_FALSE(On(d, 1263)) << "blend off";
    EXPECT_TRUE(On(d, 1253)) << "best match";
    EXPECT_FALSE(On(d, 1199));
    // These controls exist in the dialog but stay hidden, so only their visibility, not their
    // contents, is checked.
    for (int hidden : {1247, 1195, 1199}) EXPECT_FALSE(d.GetDlgItem(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(d.IsChecked(1194));
    EXPECT_TRUE(d.IsChecked(1268));
    testing_support::MaybeScreenshot(&d, "mosaic_settings_dialog");
  });
  // OK fixes the grid in the document: 93 rows of 40 give 3720, so the height is trimmed from
  // 3750, while 100 columns of 50 already fill 5000 exactly.
  CLumarcDoc& doc = this->doc();
  EXPECT_EQ(doc.m_cellWidth, 50);
  EXPECT_EQ(doc.m_cellHeight, 40);
  EXPECT_EQ(doc.m_gridColumns, 100);
  EXPECT_EQ(doc.m_gridRows, 93);
  EXPECT_EQ(doc.m_mosaicWidth, 5000);
  EXPECT_EQ(doc.m_mosaicHeight, 3720) << "rounded down to whole cells";
  EXPECT_EQ(doc.m_candidateCount, 12) << "no more candidates than list lines";
  EXPECT_EQ(doc.m_settingsDone, 1);
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_RUN));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GeneratorDialogTest, SizePairsFollowTheirAspectsWhenAsked) {
  // With the tile's keep-aspect flag off the cell pair moves freely, while the enlarged pair stays
  // tied to the picture.
  doc().m_keepAspectTile = 0;
  doc().m_cellWidth = 50;
  doc().m_cellHeight = 40;
  OpenDialog(
      [](Dialog& d) {
        // The enlarged pair follows the picture (800 x 600) both ways.
        d.SetItemText(1057, "4000");
        // Coupling with the picture's 800 x 600: 4000 x 600 / 800 = 3000, and from the height
        // back, 1500 x 800 / 600 = 2000.
        EXPECT_EQ(Text(d, 1058), "3000");
        d.SetItemText(1058, "1500");
        EXPECT_EQ(Text(d, 1057), "2000");
        // The cell pair is free with its box unchecked.
        d.SetItemText(1061, "30");
        EXPECT_EQ(Text(d, 1062), "40");
        EXPECT_EQ(Text(d, 1064), "2442") << "(1500 / 40) x (2000 / 30) = 37 x 66";
        d.SetItemText(1062, "10");
        EXPECT_EQ(Text(d, 1064), "9900") << "(1500 / 10) x (2000 / 30) = 150 x 66";
        // Numbers no int holds do not overflow the coupling.
        d.SetItemText(1057, "99999999999999");
        // The entry is held at INT_MAX and scaled in wider arithmetic: 2147483647 x 600 / 800 =
        // 1610612735, with no wrap to a negative number.
        EXPECT_EQ(Text(d, 1058), std::to_string(2147483647LL * 600 / 800));
        d.SetItemText(1057, "abc");
        // Text that is not a number reads as 0, so the coupled height becomes 0 x 600 / 800 = 0.
        EXPECT_EQ(Text(d, 1058), "0");
        d.SetItemText(1057, "2000");
      },
      true);
  EXPECT_EQ(doc().m_settingsDone, 0) << "Cancel changes nothing";
  // The fixture's document starts at -1 here, and Cancel leaves it so.
  EXPECT_EQ(doc().m_mosaicWidth, -1);
}

// Checking 1072 applies the list-order rules: candidate controls 1253 and 1268 go disabled, 1199
// enabled, and tile correction is forced on with one message.
TEST_F(GeneratorDialogTest, ChoosingListOrderTurnsTheTintOnWithAMessage) {
  OpenDialog(
      [](Dialog& d) {
        EXPECT_TRUE(d.IsChecked(1249));
        EXPECT_FALSE(On(d, 1253)) << "list order needs no candidates";
        EXPECT_FALSE(On(d, 1268));
        EXPECT_TRUE(On(d, 1199));
      },
      false, {{1249, "0"}, {1072, "1"}});
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"色補正の「コマ画像を補正する。」をチェックします。不要ならチェックを外してください。"});
  // After OK the list-order choice is stored as pick mode 2, and the forced tint as m_correctTiles
  // = 1.
  EXPECT_EQ(doc().m_pickMode, 2);
  EXPECT_EQ(doc().m_correctTiles, 1);
}

TEST_F(GeneratorDialogTest, CheckingTheBlendExplainsWhatItDoes) {
  // Checking 1262 enables the transparency slider 1263, whose 70 reaches m_backTransparency; 1269
  // selects the match space stored as 1.
  OpenDialog([](Dialog& d) { EXPECT_TRUE(On(d, 1263)); }, false, {{1262, "1"}, {1263, "70"}, {1269, "1"}});
  // Checking the blend posts two explanatory messages, in this order, and does not stop OK.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "「背景画像を透過する。」をチェックした場合、コマ画像は正しく保存されません。",
                "コマ画像を保存して、写真を並べて作るフォトモザイクを作る場合、「背景画像を透過する。」のチェックを外してください。"}));
  EXPECT_EQ(doc().m_blendBack, 1);
  EXPECT_EQ(doc().m_backTransparency, 70);
  EXPECT_EQ(doc().m_matchSpace, 1);
}

// Each bad entry must keep the dialog open on OK and post exactly one range or format message; the
// last OK with valid texts closes it.
TEST_F(GeneratorDialogTest, OkRefusesSizesOutsideTheirRanges) {
  OpenDialog([](Dialog& d) {
    struct Case {
      int id;
      std::string text, message;
    };
    const Case cases[] = {
        {1057, "400", "500 から 10000 までの整数を入力してください。"},
        {1057, "abc", "整数を入力してください。"},
        {1061, "501", "10 から 500 までの整数を入力してください。"},
        {1062, "9", "10 から 500 までの整数を入力してください。"},
    };
    for (const Case& c : cases) {
      // Clears messages from earlier cases so each case sees only its own.
      Script::Instance().Reset();
      const std::string old = Text(d, c.id);
      d.SetItemText(c.id, c.text);
      d.ClickOk();
      EXPECT_TRUE(d.isVisible()) << c.text;
      EXPECT_EQ(Script::Instance().messages(), std::vector<std::string>{c.message}) << c.text;
      // Restoring the width rewrote its coupled height, so 1058 is set back to 3750 as well before
      // the next case.
      d.SetItemText(c.id, old);
      if (c.id == 1057) d.SetItemText(1058, "3750");
      if (c.id == 1062) d.SetItemText(1062, "40");
    }
    Script::Instance().Reset();
  });
  // Only the final OK, after all texts are restored, succeeds and marks the settings done.
  EXPECT_EQ(doc().m_settingsDone, 1);
}

TEST_F(GeneratorDialogTest, SettingsFileButtonsWriteAndRestoreTheControls) {
  const std::string file = dir_.File("a.pms");
  Script& script = Script::Instance();
  // Two file answers, used in the order the buttons ask: the save of 1265 takes the first, the
  // open of 1266 the second.
  script.QueueFile(file);  // save
  script.QueueFile(file);  // open
  OpenDialog([&](Dialog& d) {
    // Cell 50 x 33 with the tile's aspect off.
    d.ApplyValue(1248, "0");
    d.SetItemText(1062, "33");
    d.ApplyValue(1251, "64");
    d.ApplyValue(1269, "1");  // before list order disables it
    d.ApplyValue(1072, "1");
    Click(d, 1265);
    // Every save in these tests gives an 88-byte file, whatever the values.
    ASSERT_EQ(fs::file_size(file), 88u);
    mosaic::MosaicSettingsValues saved;
    // The file is read back with the library reader, so the check does not depend on the dialog's
    // own loading.
    ASSERT_EQ(mosaic::ReadSettingsFile(file, saved), mosaic::SettingsRead::kOk);
    EXPECT_EQ(saved.cellHeight, 33);
    EXPECT_EQ(saved.tileCorrectStrength, 64);
    EXPECT_EQ(saved.pickRepeat, 1);
    EXPECT_EQ(saved.matchHcl, 1);
    EXPECT_EQ(saved.keepAspectTile, 0);

    // Change everything, then open the file again with the tile's aspect on:
    // the heights are read before the widths, so the cell height follows the
    // aspect (50 x 40 / 50) rather than the file.
    d.ApplyValue(1248, "1");
    d.SetItemText(1061, "20");
    d.ApplyValue(1251, "3");
    d.ApplyValue(1194, "1");
    d.ApplyValue(1268, "1");
    // Opening restores the file's values; the cell height comes from the tile's aspect, not the
    // file, as the comment above explains.
    Click(d, 1266);
    EXPECT_EQ(Text(d, 1061), "50");
    EXPECT_EQ(Text(d, 1062), "40");
    EXPECT_EQ(d.GetSliderPos(1251), 64);
    EXPECT_EQ(Text(d, 1256), "64") << "the echo follows";
    EXPECT_TRUE(d.IsChecked(1072));
    EXPECT_FALSE(d.IsChecked(1194));
    EXPECT_TRUE(d.IsChecked(1269));
    EXPECT_EQ(Text(d, 1270), "色相を重視");
    testing_support::MaybeScreenshot(&d, "mosaic_settings_dialog_list_order");
    EXPECT_FALSE(d.IsChecked(1248)) << "the file's state";
    EXPECT_FALSE(On(d, 1253)) << "the rules applied quietly";
    EXPECT_TRUE(script.messages().empty());
  });
  // After OK the document takes the restored state: list order stored as pick mode 2 and the
  // slider's 64.
  EXPECT_EQ(doc().m_pickMode, 2);
  EXPECT_EQ(doc().m_tileCorrectStrength, 64);
}

// "設定を開く" and "初期値に戻す" write the widths after the heights, and with
// both keep-aspect boxes checked each height follows its width, whether or
// not a text the dialog writes is already the one shown.
TEST_F(GeneratorDialogTest, OpeningAFileAndDefaultsRecomputeTheHeightsEvenWhenTheTextsStay) {
  // Picture 800 x 600 (set up), selected tile 400 x 300: both aspects 4 : 3.
  CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(400, 300, 0, 0, 0));
  struct Size {
    int w, h;
  };
  struct Case {
    std::string what;
    Size shownMosaic, shownCell;
    std::optional<std::pair<Size, Size>> file;  // mosaic, cell; none: "初期値に戻す"
    Size mosaic, cell;
  };
  // Worked cases with both aspects at 4 : 3: a file cell of 80 x 10 ends as 80 x (80 x 300 / 400)
  // = 80 x 60; defaults give 5000 x 3750 and a cell of 50 x 37, since 50 x 300 / 400 = 37.5 is
  // truncated.
  const Case cases[] = {
      {"file holding the cell shown", {5000, 3750}, {40, 40}, std::pair{Size{5000, 3750}, Size{40, 40}}, {5000, 3750},
       {40, 30}},
      {"file holding the enlarged size shown", {4000, 4000}, {40, 30}, std::pair{Size{4000, 4000}, Size{40, 30}},
       {4000, 3000}, {40, 30}},
      {"file holding other sizes", {1000, 750}, {20, 15}, std::pair{Size{2000, 2000}, Size{40, 40}}, {2000, 1500},
       {40, 30}},
      {"file taller than its aspect", {5000, 3750}, {40, 40}, std::pair{Size{5000, 3750}, Size{80, 10}}, {5000, 3750},
       {80, 60}},
      {"defaults over the default widths", {5000, 3000}, {50, 31}, std::nullopt, {5000, 3750}, {50, 37}},
      {"defaults over other widths", {1000, 750}, {20, 15}, std::nullopt, {5000, 3750}, {50, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLumarcDoc& d = doc();
    d.m_mosaicWidth = c.shownMosaic.w;
    d.m_mosaicHeight = c.shownMosaic.h;
    d.m_cellWidth = c.shownCell.w;
    d.m_cellHeight = c.shownCell.h;
    // Both keep-aspect flags are set so every written width recomputes its height, even when the
    // width text is unchanged.
    d.m_keepAspectBack = d.m_keepAspectTile = 1;
    const std::string file = dir_.File("sizes.pms");
    // A file is written and queued only for cases that open one; the default cases queue nothing,
    // so 1267 needs no file dialog.
    if (c.file) {
      mosaic::MosaicSettingsValues v;
      v.mosaicWidth = c.file->first.w;
      v.mosaicHeight = c.file->first.h;
      v.cellWidth = c.file->second.w;
      v.cellHeight = c.file->second.h;
      v.candidateCount = 20;
      v.keepAspectBack = v.keepAspectTile = v.correctTiles = v.pickBest = v.matchRgb = 1;
      ASSERT_TRUE(mosaic::WriteSettingsFile(file, v));
      Script::Instance().QueueFile(file);
    }
    OpenDialog(
        [&](Dialog& dlg) {
          // The exchange shows the sizes as they stand.
          ASSERT_EQ(Text(dlg, 1057), std::to_string(c.shownMosaic.w));
          ASSERT_EQ(Text(dlg, 1058), std::to_string(c.shownMosaic.h));
          ASSERT_EQ(Text(dlg, 1061), std::to_string(c.shownCell.w));
          ASSERT_EQ(Text(dlg, 1062), std::to_string(c.shownCell.h));
          Click(dlg, c.file ? 1266 : 1267);
          EXPECT_EQ(Text(dlg, 1057), std::to_string(c.mosaic.w));
          EXPECT_EQ(Text(dlg, 1058), std::to_string(c.mosaic.h));
          EXPECT_EQ(Text(dlg, 1061), std::to_string(c.cell.w));
          EXPECT_EQ(Text(dlg, 1062), std::to_string(c.cell.h));
          // The count follows the same integer division, e.g. (3000 / 30) x (4000 / 40) = 100 x
          // 100 for the second case.
          EXPECT_EQ(Text(dlg, 1064), std::to_string((c.mosaic.h / c.cell.h) * (c.mosaic.w / c.cell.w)));
          if (&c == &cases[0]) testing_support::MaybeScreenshot(&dlg, "mosaic_settings_dialog_file_opened");
        },
        true);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GeneratorDialogTest, SavingOverAFileAsksAndCancelChoosesAgain) {
  const std::string a = dir_.File("a.pms"), b = dir_.File("b.pms");
  { std::ofstream(a) << "old"; }
  Script& script = Script::Instance();
  script.QueueFile(a);
  // Declining the overwrite question reopens the save dialog, which takes b; the next save picks a
  // again and is accepted.
  script.QueueNo();  // Cancel: choose again
  script.QueueFile(b);
  script.QueueFile(a);  // then OK over the old file
  OpenDialog([&](Dialog& d) {
    Click(d, 1265);
    // a still holds its three bytes "old" because the first save went to b.
    EXPECT_EQ(fs::file_size(a), 3u) << "kept";
    EXPECT_EQ(fs::file_size(b), 88u);
    Click(d, 1265);
    EXPECT_EQ(fs::file_size(a), 88u) << "replaced";
  });
  // The overwrite question appears once for each choice of the existing a, whichever way it was
  // answered.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ファイルが既に存在します。\n上書きしますか？",
                                                  "ファイルが既に存在します。\n上書きしますか？"}));
}

TEST_F(GeneratorDialogTest, FilesThatAreNotSettingsAreRefused) {
  const std::string wrong = dir_.File("wrong.pms"), shortFile = dir_.File("short.pms");
  { std::ofstream(wrong) << std::string(88, 'x'); }
  { std::ofstream(shortFile) << "ZAZE1234"; }
  Script& script = Script::Instance();
  script.QueueFile(wrong);
  script.QueueFile(shortFile);
  // A path under folders that do not exist, so the save of 1265 fails with the save message.
  script.QueueFile(dir_.File("no/such/folder/x.pms"));
  OpenDialog([&](Dialog& d) {
    d.ApplyValue(1251, "42");
    // The two opens take the 88-byte file of 'x' and the eight-byte file in turn; each is refused
    // with the same format message.
    Click(d, 1266);
    Click(d, 1266);
    EXPECT_EQ(d.GetSliderPos(1251), 42) << "nothing taken from a refused file";
    Click(d, 1265);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ファイル形式が違います。", "ファイル形式が違います。",
                                                  "ファイルを保存できませんでした。"}));
}

TEST_F(GeneratorDialogTest, SliderPositionsFromAFileAreKeptWithinTheSliders) {
  mosaic::MosaicSettingsValues v;
  v.mosaicWidth = 5000;
  v.mosaicHeight = 3750;
  v.cellWidth = 50;
  v.cellHeight = 40;
  // Out-of-range values written straight to the file to show that opening clamps them rather than
  // refusing the file.
  v.tileCorrectStrength = 101;
  v.backCorrectStrength = -5;
  v.backTransparency = INT32_MAX;
  v.candidateCount = 0;
  v.weight1 = 150;
  v.weight2 = -1;
  v.weight3 = INT32_MIN;
  v.keepAspectBack = v.keepAspectTile = v.correctTiles = v.correctBack = v.blendBack = 1;
  v.pickBest = v.matchRgb = 1;
  const std::string file = dir_.File("wide.pms");
  ASSERT_TRUE(mosaic::WriteSettingsFile(file, v));
  Script::Instance().QueueFile(file);
  OpenDialog([](Dialog& d) {
    Click(d, 1266);
    struct Case {
      int slider, echo, pos;
    };
    // Each slider clamps its file value: 101 to 100, -5 to 0, INT32_MAX to 100, a candidate count
    // of 0 to 1, 150 to 100, -1 and INT32_MIN to 0.
    const Case cases[] = {{1251, 1256, 100}, {1252, 1257, 0}, {1263, 1264, 100}, {1253, 1258, 1},
                          {1254, 1259, 100}, {1255, 1260, 0}, {1071, 1261, 0}};
    for (const Case& c : cases) {
      EXPECT_EQ(d.GetSliderPos(c.slider), c.pos) << c.slider;
      EXPECT_EQ(Text(d, c.echo), std::to_string(c.pos)) << c.echo;
    }
  });
  EXPECT_TRUE(Messages().empty()) << "neither refused nor explained";
  // OK passes the clamped positions on to the document, not the raw file values.
  EXPECT_EQ(doc().m_tileCorrectStrength, 100);
  EXPECT_EQ(doc().m_backCorrectStrength, 0);
  EXPECT_EQ(doc().m_backTransparency, 100);
  EXPECT_EQ(doc().m_weight1, 100);
  EXPECT_EQ(doc().m_weight2, 0);
  EXPECT_EQ(doc().m_weight3, 0);
}

TEST_F(GeneratorDialogTest, DefaultsRestoreTheStartValuesQuietly) {
  doc().m_mosaicWidth = 1000;
  doc().m_mosaicHeight = 750;
  doc().m_cellWidth = 20;
  doc().m_cellHeight = 16;
  doc().m_correctTiles = 0;
  doc().m_correctBack = 1;
  doc().m_blendBack = 1;
  // Values that differ from the defaults, so restoring them is visible in the controls and after
  // OK.
  doc().m_pickMode = 2;
  doc().m_matchSpace = 1;
  doc().m_weight2 = 9;
  doc().m_candidateCount = 3;
  OpenDialog([](Dialog& d) {
    EXPECT_EQ(Text(d, 1057), "1000");
    Click(d, 1267);
    EXPECT_EQ(Text(d, 1057), "5000");
    EXPECT_EQ(Text(d, 1058), "3750");
    EXPECT_EQ(Text(d, 1061), "50");
    EXPECT_EQ(Text(d, 1062), "40");
    const std::pair<int, int> sliders[] = {{1251, 100}, {1252, 100}, {1263, 50}, {1253, 20},
                                           {1254, 50},  {1255, 50},  {1071, 50}};
    for (const auto& [id, pos] : sliders) EXPECT_EQ(d.GetSliderPos(id), pos) << id;
    EXPECT_TRUE(d.IsChecked(1249));
    EXPECT_FALSE(d.IsChecked(1250));
    EXPECT_FALSE(d.IsChecked(1262));
    EXPECT_TRUE(d.IsChecked(1194));
    EXPECT_FALSE(d.IsChecked(1072));
    EXPECT_TRUE(d.IsChecked(1268));
    EXPECT_EQ(Text(d, 1271), "緑を重視");
    EXPECT_TRUE(On(d, 1253));
    EXPECT_FALSE(On(d, 1263));
  });
  EXPECT_TRUE(Messages().empty());
  // After OK the defaults reach the document: pick mode 0 and weight 50.
  EXPECT_EQ(doc().m_pickMode, 0);
  EXPECT_EQ(doc().m_weight2, 50);
}

TEST_F(GeneratorDialogTest, OfferedWithAPictureAndASelectedTileWhenIdle) {
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_SETTINGS));
  // With no selected tile the command is no longer offered.
  CLumarcDoc::ResetImage(doc().m_pImage);
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_SETTINGS));
  CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(5, 5, 0, 0, 0));
  // Each condition is tested alone: a busy document disables the command even with both images
  // present.
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_SETTINGS));
  doc().m_busy = 0;
  // The main view's range mode also disables it; the value is put back to 0 afterwards.
  frame().MainView()->m_rangeMode = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_SETTINGS));
  frame().MainView()->m_rangeMode = 0;
}

}  // namespace
}  // namespace generator_test
