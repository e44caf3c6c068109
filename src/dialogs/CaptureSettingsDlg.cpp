/*
 * Moves the capture settings between the dialog's controls and its public members, checking every
 * number against its range and the frame prefix against a character bound before the values are
 * kept. Opening, the dialog writes the free space of the folder's volume, enables each limit edit
 * by its check box and allows OK only when m_folderSet is nonzero. The check boxes and the Browse
 * button are wired in the constructor; Browse replaces the folder, rewrites the free space and
 * decides OK again. The free space comes from m_freeSpace when the caller sets one, otherwise from
 * the real disks.
 */
#include "dialogs/CaptureSettingsDlg.h"

#include <QLineEdit>
#include <QString>

#include "mosaic/CaptureRecorder.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/CaptureTemplates.h"

using platform::DataExchange;

namespace {

constexpr int kInterval = 1233, kDiskCheck = 1234, kBrowse = 1235, kFolder = 1236;
constexpr int kCountLimit = 1237, kTimeLimit = 1238, kDiskLimit = 1239;
constexpr int kCountCheck = 1240, kTimeCheck = 1241, kDiskDisplay = 1245, kPrefix = 1246;
// One bound serves both the edit's typing limit and the check on saving, so the two cannot drift
// apart.
constexpr int kPrefixChars = 20;

constexpr const char* kChooseFolder = "コマ画像を保存するフォルダを指定してください。";
constexpr const char* kDiskDisplayText = "ディスクドライブの空き容量　・・・＞　";

}  // namespace

CCaptureSettingsDlg::CCaptureSettingsDlg(QWidget* parent) : Dialog(resources::kCaptureSettingsTemplate, parent) {
  Connect(kCountCheck, platform::Notify::Clicked, [this] { EnableLimitEdits(); });
  Connect(kTimeCheck, platform::Notify::Clicked, [this] { EnableLimitEdits(); });
  Connect(kDiskCheck, platform::Notify::Clicked, [this] { EnableLimitEdits(); });
  Connect(kBrowse, platform::Notify::Clicked, [this] { OnBrowse(); });
}

void CCaptureSettingsDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Text(dx, kDiskLimit, m_diskLimitGB);
  // A value outside its range fails the exchange; a disk limit of 0 or 101, for example, is
  // refused, as is an interval under 100 ms.
  platform::DDV_MinMaxInt(dx, m_diskLimitGB, 1, 100);
  platform::DDX_Text(dx, kCountLimit, m_countLimit);
  platform::DDV_MinMaxInt(dx, m_countLimit, 1, 20000);
  platform::DDX_Text(dx, kTimeLimit, m_timeLimitMinutes);
  platform::DDV_MinMaxInt(dx, m_timeLimitMinutes, 1, 180);
  platform::DDX_Text(dx, kFolder, m_folder);
  platform::DDX_Text(dx, kInterval, m_intervalMs);
  platform::DDV_MinMaxInt(dx, m_intervalMs, 100, 600000);
  platform::DDX_Check(dx, kDiskCheck, m_stopOnDisk);
  platform::DDX_Check(dx, kCountCheck, m_stopOnCount);
  platform::DDX_Check(dx, kTimeCheck, m_stopOnTime);
  platform::DDX_Text(dx, kPrefix, m_framePrefix);
  // After an earlier check has failed, the prefix step is skipped.
  if (dx.failed()) return;
  // At most 20 characters: the edit takes no more, and a longer value is
  // refused.
  if (!dx.saving()) {
    // Only when loading the controls; the edit then refuses a 21st character as it is typed.
    if (auto* edit = Item<QLineEdit>(kPrefix)) edit->setMaxLength(kPrefixChars);
  } else if (QString::fromStdString(m_framePrefix).size() > kPrefixChars) {
    dx.Fail(kPrefix, std::to_string(kPrefixChars) + " 文字以内で入力してください。");
  }
}

bool CCaptureSettingsDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  WriteDiskDisplay();
  EnableLimitEdits();
  // The caller's m_folderSet decides whether OK starts enabled; the folder text itself is not
  // looked at here.
  EnableItem(platform::IDOK, m_folderSet != 0);
  return true;
}

void CCaptureSettingsDlg::EnableLimitEdits() {
  EnableItem(kCountLimit, IsChecked(kCountCheck));
  EnableItem(kTimeLimit, IsChecked(kTimeCheck));
  EnableItem(kDiskLimit, IsChecked(kDiskCheck));
}

void CCaptureSettingsDlg::OnBrowse() {
  // A cancelled browse keeps m_folder, yet the edit is still rewritten from it, replacing anything
  // typed there.
  if (const auto folder = platform::BrowseForFolder(kChooseFolder)) m_folder = *folder;
  SetItemText(kFolder, m_folder);
  WriteDiskDisplay();
  // Taken from the edit after it was rewritten, so an empty folder keeps OK disabled.
  m_folderSet = GetItemText(kFolder).empty() ? 0 : 1;
  EnableItem(platform::IDOK, m_folderSet != 0);
}

void CCaptureSettingsDlg::WriteDiskDisplay() {
  // Whole GiB available; 0 when the folder's volume cannot be told.
  mosaic::DiskFreeSpace disks;
  // The local DiskFreeSpace is used only when no other source is set, and it lives just for this
  // call.
  mosaic::FreeSpaceSource& source = m_freeSpace ? *m_freeSpace : disks;
  const std::uint64_t bytes = source.AvailableBytes(m_folder).value_or(0);
  // Bytes are cut to whole GiB: 5,000,000,000 bytes divided by 1,073,741,824 gives 4, not 4.66.
  SetItemText(kDiskDisplay, kDiskDisplayText + std::to_string(bytes / (std::uint64_t{1} << 30)) + "GB");
}
