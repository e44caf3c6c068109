#pragma once
// The crystal dialog: cell radius, light, shade (in tenths) and the type,
// "上向き" or "下向き", which decides how the overlapping diamonds of the
// second pass stack. Two more type buttons stay hidden and disabled; the
// preview still serves them.
#include "dialogs/PreviewDialog.h"

class CCrystalDlg : public PreviewDialog {
 public:
  explicit CCrystalDlg(QWidget* parent = nullptr);

  int m_radius = 0;  // slider 1066
  int m_light = 0;   // slider 1067
  int m_shade = 0;   // slider 1068, tenths
  int m_type = -1;   // radio group 1060: 0 上向き, 1 下向き, 2 タイプ４

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
