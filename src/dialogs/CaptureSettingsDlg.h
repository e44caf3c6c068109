#pragma once
// The capture settings dialog: the timer interval, the frame, time and
// free-disk limits with their switches, the frame-name prefix and the folder
// the frames go to, with the free space of that folder's volume.
#include <string>

#include "platform/ui/Dialog.h"

namespace mosaic {
class FreeSpaceSource;
}

class CCaptureSettingsDlg : public platform::Dialog {
 public:
  explicit CCaptureSettingsDlg(QWidget* parent = nullptr);

  int m_folderSet = 0;  // a folder was chosen; OK needs one
  int m_diskLimitGB = 0;
  int m_countLimit = 0;
  int m_timeLimitMinutes = 0;
  std::string m_folder;
  int m_intervalMs = 0;
  int m_stopOnDisk = 0;
  int m_stopOnCount = 0;
  int m_stopOnTime = 0;
  std::string m_framePrefix;
  // Where the free space shown comes from; the real disks when null.
  mosaic::FreeSpaceSource* m_freeSpace = nullptr;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnBrowse();
  void WriteDiskDisplay();
  // Each limit's edit follows its check box.
  void EnableLimitEdits();
};
