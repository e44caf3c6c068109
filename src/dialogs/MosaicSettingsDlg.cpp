/*
 * Runs the photo-mosaic settings dialog. Its size edits are coupled in pairs through the picture's
 * or the reference's aspect when a keep-aspect box is checked, and every size change recomputes
 * the tile count. m_sizeGuard and m_cellGuard stop a coupled write from running its partner's
 * handler again. m_quiet silences the rules' message boxes while the dialog itself sets controls.
 * ValuesFromControls and ApplyValues carry every setting between the controls and a .pms file, and
 * OnDefaults resets them.
 */
#include "dialogs/MosaicSettingsDlg.h"

#include <cctype>
#include <climits>
#include <fstream>

#include "platform/ui/CommonDialogs.h"
#include "resources/GeneratorTemplates.h"

using platform::DataExchange;
using platform::Notify;

namespace {

constexpr const char* kFilter = "Orsunet設定ファイル(*.pms)|*.pms||";

// Decimal number at the start of a text: blanks, an optional sign, digits up
// to the first other character; 0 without digits. Saturates instead of
// overflowing.
long long LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // A sign with no digits after it still yields 0. For example, "  -12ab" gives -12.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Digits beyond INT_MAX stop the scan: "99999999999" gives 2147483647, and with a minus sign,
    // -2147483647.
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return negative ? -value : value;
}

}  // namespace

CMosaicSettingsDlg::CMosaicSettingsDlg() : Dialog(resources::kMosaicSettingsTemplate) {
  Connect(1057, Notify::Change, [this] { OnMosaicWidthChange(); });
  Connect(1058, Notify::Change, [this] { OnMosaicHeightChange(); });
  Connect(1061, Notify::Change, [this] { OnCellWidthChange(); });
  Connect(1062, Notify::Change, [this] { OnCellHeightChange(); });
  Connect(1249, Notify::Clicked, [this] { ApplyTileCorrectRule(); });
  Connect(1250, Notify::Clicked, [this] { ApplyBackCorrectRule(); });
  Connect(1262, Notify::Clicked, [this] { ApplyBlendRule(); });
  for (int id : {1194, 1195, 1072}) Connect(id, Notify::Clicked, [this] { ApplyPickModeRule(); });
  for (int id : {1268, 1269}) Connect(id, Notify::Clicked, [this] { ApplyWeightLabels(); });
  // Each slider echoes its position whenever it redraws.
  const int echoes[][2] = {{1251, 1256}, {1252, 1257}, {1253, 1258}, {1254, 1259},
                           {1255, 1260}, {1071, 1261}, {1263, 1264}};
  // Copies of slider and edit are captured because structured bindings cannot be captured directly
  // before C++20, and because the array dies when the constructor returns.
  for (const auto& [slider, edit] : echoes)
    Connect(slider, Notify::SliderDraw,
            [this, slider = slider, edit = edit] { SetItemText(edit, std::to_string(GetSliderPos(slider))); });
  Connect(1265, Notify::Clicked, [this] { OnSaveSettings(); });
  Connect(1266, Notify::Clicked, [this] { OnOpenSettings(); });
  Connect(1267, Notify::Clicked, [this] { OnDefaults(); });
}

// Edits 1055/1056 and 1059/1060 hold the picture's and the reference's sizes, the divisors of the
// two couplings. The DDV calls limit only the mosaic and cell sizes.
void CMosaicSettingsDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Text(dx, 1055, m_pictureWidth);
  platform::DDX_Text(dx, 1056, m_pictureHeight);
  platform::DDX_Text(dx, 1057, m_mosaicWidth);
  platform::DDV_MinMaxInt(dx, m_mosaicWidth, 500, 10000);
  platform::DDX_Text(dx, 1058, m_mosaicHeight);
  platform::DDV_MinMaxInt(dx, m_mosaicHeight, 500, 10000);
  platform::DDX_Text(dx, 1059, m_refWidth);
  platform::DDX_Text(dx, 1060, m_refHeight);
  platform::DDX_Text(dx, 1061, m_cellWidth);
  platform::DDV_MinMaxInt(dx, m_cellWidth, 10, 500);
  platform::DDX_Text(dx, 1062, m_cellHeight);
  platform::DDV_MinMaxInt(dx, m_cellHeight, 10, 500);
  platform::DDX_Check(dx, 1247, m_keepAspectBack);
  platform::DDX_Check(dx, 1248, m_keepAspectTile);
  platform::DDX_Check(dx, 1249, m_correctTiles);
  platform::DDX_Check(dx, 1250, m_correctBack);
  platform::DDX_Radio(dx, 1194, m_pickMode);
  platform::DDX_Text(dx, 1063, m_enabledTiles);
  platform::DDX_Slider(dx, 1251, m_tileCorrectStrength);
  platform::DDX_Slider(dx, 1252, m_backCorrectStrength);
  platform::DDX_Slider(dx, 1253, m_candidateCount);
  platform::DDX_Slider(dx, 1071, m_weight3);
  platform::DDX_Slider(dx, 1255, m_weight2);
  platform::DDX_Slider(dx, 1254, m_weight1);
  platform::DDX_Check(dx, 1262, m_blendBack);
  platform::DDX_Slider(dx, 1263, m_backTransparency);
  platform::DDX_Radio(dx, 1268, m_matchSpace);
}

bool CMosaicSettingsDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  m_sizeGuard = 0;
  m_cellGuard = 0;
  // First opening: the default widths; the heights follow by the coupling.
  if (m_mosaicWidth == -1 && m_mosaicHeight == -1) {
    m_mosaicWidth = 5000;
    WriteSize(1057, "5000");
  }
  if (m_cellWidth == -1 && m_cellHeight == -1) {
    m_cellWidth = 50;
    WriteSize(1061, "50");
  }
  for (int id : {1251, 1252, 1263, 1254, 1255, 1071}) SetSliderRange(id, 0, 100);
  // The candidate count starts at 1; the other sliders allow 0.
  SetSliderRange(1253, 1, 100);
  // Enables the controls to match the restored checks without showing any notice.
  ApplyQuietRules();
  return true;
}

void CMosaicSettingsDlg::ApplyQuietRules() {
  m_quiet = 1;
  ApplyTileCorrectRule();
  ApplyBackCorrectRule();
  ApplyBlendRule();
  ApplyPickModeRule();
  ApplyWeightLabels();
  m_quiet = 0;
}

// Text without leading digits reads as 0, so a cleared edit stops the coupling by its zero check.
long long CMosaicSettingsDlg::EditNumber(int id) const { return LeadingNumber(GetItemText(id)); }

void CMosaicSettingsDlg::WriteSize(int id, const std::string& text) {
  // An edit tells of a change only when its text differs, but the coupling
  // must follow every value the dialog writes: writing "40" over "40" still
  // brings the partner edit into the aspect.
  const bool same = GetItemText(id) == text;
  SetItemText(id, text);
  if (!same) return;
  switch (id) {
    case 1057: OnMosaicWidthChange(); break;
    case 1058: OnMosaicHeightChange(); break;
    case 1061: OnCellWidthChange(); break;
    case 1062: OnCellHeightChange(); break;
  }
}

void CMosaicSettingsDlg::ShowTotal(long long width, long long height, long long cellWidth, long long cellHeight) {
  if (cellWidth == 0 || cellHeight == 0) return;
  // Each axis is divided before the product. For 5000×4000 with 50×40 cells, 100 × 100 = 10000;
  // with 60-pixel cells, 5000 / 60 = 83. A zero cell side leaves the old count.
  SetItemText(1064, std::to_string((height / cellHeight) * (width / cellWidth)));
}

// The coupling multiplies before it divides, in 64 bits so that no typed
// number can overflow it.
void CMosaicSettingsDlg::OnMosaicWidthChange() {
  const long long w0 = EditNumber(1055), h0 = EditNumber(1056), w = EditNumber(1057);
  const long long cw = EditNumber(1061), ch = EditNumber(1062);
  if (w0 == 0 || m_sizeGuard) return;
  m_sizeGuard = 1;
  // With a 800×600 picture, width 5000 gives height 5000 × 600 / 800 = 3750. The height is read
  // back afterwards, so the count uses the new value.
  if (IsChecked(1247)) WriteSize(1058, std::to_string(w * h0 / w0));
  ShowTotal(w, EditNumber(1058), cw, ch);
  m_sizeGuard = 0;
}

void CMosaicSettingsDlg::OnMosaicHeightChange() {
  const long long w0 = EditNumber(1055), h0 = EditNumber(1056), h = EditNumber(1058);
  const long long cw = EditNumber(1061), ch = EditNumber(1062);
  if (h0 == 0 || m_sizeGuard) return;
  m_sizeGuard = 1;
  // Same rule in the other direction: 3750 × 800 / 600 = 5000.
  if (IsChecked(1247)) WriteSize(1057, std::to_string(h * w0 / h0));
  ShowTotal(EditNumber(1057), h, cw, ch);
  m_sizeGuard = 0;
}

void CMosaicSettingsDlg::OnCellWidthChange() {
  const long long wr = EditNumber(1059), hr = EditNumber(1060), cw = EditNumber(1061);
  const long long w = EditNumber(1057), h = EditNumber(1058);
  if (wr == 0 || m_cellGuard) return;
  m_cellGuard = 1;
  // With a 100×80 reference, cell width 50 gives height 40.
  if (IsChecked(1248)) WriteSize(1062, std::to_string(cw * hr / wr));
  ShowTotal(w, h, cw, EditNumber(1062));
  m_cellGuard = 0;
}

void CMosaicSettingsDlg::OnCellHeightChange() {
  const long long wr = EditNumber(1059), hr = EditNumber(1060), ch = EditNumber(1062);
  const long long w = EditNumber(1057), h = EditNumber(1058);
  if (hr == 0 || m_cellGuard) return;
  m_cellGuard = 1;
  if (IsChecked(1248)) WriteSize(1061, std::to_string(ch * wr / hr));
  ShowTotal(w, h, EditNumber(1061), ch);
  m_cellGuard = 0;
}

void CMosaicSettingsDlg::ApplyTileCorrectRule() {
  const bool on = IsChecked(1249);
  EnableItem(1251, on);
  EnableItem(1256, on);
}

void CMosaicSettingsDlg::ApplyBackCorrectRule() {
  const bool on = IsChecked(1250);
  EnableItem(1252, on);
  EnableItem(1257, on);
}

void CMosaicSettingsDlg::ApplyBlendRule() {
  const bool on = IsChecked(1262);
  EnableItem(1263, on);
  EnableItem(1264, on);
  // The notices appear only when the user ticks the box, not when the dialog sets it.
  if (on && !m_quiet) {
    platform::MessageBox("「背景画像を透過する。」をチェックした場合、コマ画像は正しく保存されません。");
    platform::MessageBox(
        "コマ画像を保存して、写真を並べて作るフォトモザイクを作る場合、「背景画像を透過する。」のチェックを外してください。");
  }
}

void CMosaicSettingsDlg::ApplyPickModeRule() {
  EnableItem(1199, IsChecked(1072));
  // Choosing 1195 or 1072 switches tile correction on, unless it is already on or the change comes
  // from the dialog itself.
  if (!m_quiet && (IsChecked(1195) || IsChecked(1072)) && !IsChecked(1249)) {
    platform::MessageBox("色補正の「コマ画像を補正する。」をチェックします。不要ならチェックを外してください。");
    SetCheck(1249, 1);
    ApplyTileCorrectRule();
  }
  const bool best = IsChecked(1194);
  // Candidates, weights and the match space apply only to pick mode 1194.
  for (int id : {1253, 1254, 1255, 1071, 1258, 1259, 1260, 1261, 1268, 1269}) EnableItem(id, best);
}

void CMosaicSettingsDlg::ApplyWeightLabels() {
  // With neither radio checked the labels stay as they are.
  if (IsChecked(1268)) {
    SetItemText(1270, "赤を重視");
    SetItemText(1271, "緑を重視");
    SetItemText(1272, "青を重視");
  } else if (IsChecked(1269)) {
    SetItemText(1270, "色相を重視");
    SetItemText(1271, "彩度を重視");
    SetItemText(1272, "明るさを重視");
  }
}

mosaic::MosaicSettingsValues CMosaicSettingsDlg::ValuesFromControls() const {
  // The cast cannot overflow, because LeadingNumber stays within ±INT_MAX.
  auto text = [this](int id) { return static_cast<std::int32_t>(EditNumber(id)); };
  mosaic::MosaicSettingsValues v;
  v.mosaicWidth = text(1057);
  v.mosaicHeight = text(1058);
  v.cellWidth = text(1061);
  v.cellHeight = text(1062);
  v.tileCorrectStrength = GetSliderPos(1251);
  v.backCorrectStrength = GetSliderPos(1252);
  v.backTransparency = GetSliderPos(1263);
  v.candidateCount = GetSliderPos(1253);
  v.weight1 = GetSliderPos(1254);
  v.weight2 = GetSliderPos(1255);
  v.weight3 = GetSliderPos(1071);
  v.keepAspectBack = IsChecked(1247);
  v.keepAspectTile = IsChecked(1248);
  v.correctTiles = IsChecked(1249);
  v.correctBack = IsChecked(1250);
  v.blendBack = IsChecked(1262);
  v.pickBest = IsChecked(1194);
  v.pickSpread = IsChecked(1195);
  v.pickRepeat = IsChecked(1072);
  v.matchRgb = IsChecked(1268);
  v.matchHcl = IsChecked(1269);
  return v;
}

void CMosaicSettingsDlg::ApplyValues(const mosaic::MosaicSettingsValues& v) {
  // Heights first: with a keep-aspect box checked now, each width read after
  // its height recomputes that height.
  WriteSize(1058, std::to_string(v.mosaicHeight));
  WriteSize(1057, std::to_string(v.mosaicWidth));
  WriteSize(1062, std::to_string(v.cellHeight));
  WriteSize(1061, std::to_string(v.cellWidth));
  SetSliderPos(1251, v.tileCorrectStrength);
  SetSliderPos(1252, v.backCorrectStrength);
  SetSliderPos(1263, v.backTransparency);
  SetSliderPos(1253, v.candidateCount);
  SetSliderPos(1254, v.weight1);
  SetSliderPos(1255, v.weight2);
  SetSliderPos(1071, v.weight3);
  // The checks are set after the sizes, so the boxes checked before loading govern the couplings,
  // not the loaded ones.
  SetCheck(1247, v.keepAspectBack);
  SetCheck(1248, v.keepAspectTile);
  SetCheck(1249, v.correctTiles);
  SetCheck(1250, v.correctBack);
  SetCheck(1262, v.blendBack);
  SetCheck(1194, v.pickBest);
  SetCheck(1195, v.pickSpread);
  SetCheck(1072, v.pickRepeat);
  SetCheck(1268, v.matchRgb);
  SetCheck(1269, v.matchHcl);
  // The loaded checks then enable their controls, with no notice shown.
  ApplyQuietRules();
}

void CMosaicSettingsDlg::OnSaveSettings() {
  std::optional<std::string> path;
  mosaic::MosaicSettingsValues values;
  for (;;) {
    path = platform::GetSaveFileName(kFilter, "pms", "フォトモザイク設定", {}, false);
    if (!path) return;
    // The values are taken on each pass; a cancelled file dialog returns with nothing written.
    values = ValuesFromControls();
    // A path that cannot be opened for reading counts as new. Cancel on the overwrite question
    // asks for another path.
    if (!std::ifstream(*path, std::ios::binary)) break;
    if (platform::MessageBox("ファイルが既に存在します。\n上書きしますか？",
                             platform::MB_OKCANCEL | platform::MB_ICONQUESTION) == platform::IDOK)
      break;
  }
  // The old file is replaced only once the new one is complete.
  if (!mosaic::WriteSettingsFile(*path, values)) platform::MessageBox("ファイルを保存できませんでした。");
}

void CMosaicSettingsDlg::OnOpenSettings() {
  const std::optional<std::string> path = platform::GetOpenFileName(kFilter);
  if (!path) return;
  mosaic::MosaicSettingsValues values;
  switch (mosaic::ReadSettingsFile(*path, values)) {
    // An unreadable file is left without any message.
    case mosaic::SettingsRead::kUnreadable:
      return;
    case mosaic::SettingsRead::kWrongFormat:
      platform::MessageBox("ファイル形式が違います。");
      return;
    case mosaic::SettingsRead::kOk:
      ApplyValues(values);
      return;
  }
}

void CMosaicSettingsDlg::OnDefaults() {
  // Only the widths are written; checked keep-aspect boxes derive the heights.
  m_mosaicWidth = 5000;
  WriteSize(1057, "5000");
  m_cellWidth = 50;
  WriteSize(1061, "50");
  SetSliderPos(1252, 100);
  SetSliderPos(1251, 100);
  SetSliderPos(1263, 50);
  SetSliderPos(1253, 20);
  SetSliderPos(1254, 50);
  SetSliderPos(1255, 50);
  SetSliderPos(1071, 50);
  SetCheck(1249, 1);
  SetCheck(1250, 0);
  SetCheck(1262, 0);
  // The check rules run quietly. The pick-mode rule then runs with its notice enabled, but 1249
  // was checked just above, so the notice cannot appear.
  m_quiet = 1;
  ApplyTileCorrectRule();
  ApplyBackCorrectRule();
  ApplyBlendRule();
  m_quiet = 0;
  SetCheck(1194, 1);
  SetCheck(1195, 0);
  SetCheck(1072, 0);
  ApplyPickModeRule();
  SetCheck(1268, 1);
  SetCheck(1269, 0);
  ApplyWeightLabels();
}
