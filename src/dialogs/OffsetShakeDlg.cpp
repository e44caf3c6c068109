/*
 * Sets up the offset shake dialog. When the dialog opens, the size of the source picture sets the
 * ranges of the two sliders. While either thumb is dragged, its position is echoed into edit 1055
 * or 1056.
 */
#include "dialogs/OffsetShakeDlg.h"

#include <string>

#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kOffsetX = 1066;
constexpr int kOffsetY = 1067;
}  // namespace

COffsetShakeDlg::COffsetShakeDlg(QWidget* parent) : Dialog(resources::kOffsetShakeTemplate, parent) {
  Connect(kOffsetX, platform::Notify::SliderDraw,
          [this] { SetItemText(1055, std::to_string(GetSliderPos(kOffsetX))); });
  Connect(kOffsetY, platform::Notify::SliderDraw,
          [this] { SetItemText(1056, std::to_string(GetSliderPos(kOffsetY))); });
}

void COffsetShakeDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kOffsetX, m_offsetX);
  platform::DDX_Slider(dx, kOffsetY, m_offsetY);
}

bool COffsetShakeDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // With no source and no document image, both sizes are 0, so each slider spans 0..0. Example: a
  // 640 x 480 picture gives -320..320 and -240..240, and the sliders open at 64 and 48.
  const CRkImage* image = source_ ? source_ : g_pDocument ? g_pDocument->m_pImage : nullptr;
  const int w = image ? image->width : 0, h = image ? image->height : 0;
  SetSliderRange(kOffsetX, -(w / 2), w / 2);
  SetSliderRange(kOffsetY, -(h / 2), h / 2);
  SetSliderPos(kOffsetX, w / 10);
  SetSliderPos(kOffsetY, h / 10);
  return true;
}
