/*
 * Reduced-image dialog without a preview: a divisor slider whose label is rewritten at each
 * redraw, and a caption chosen by the mode.
 */
#include "dialogs/ReducedImageDlg.h"

#include "resources/FilterTemplates.h"

namespace {
constexpr int kDivisor = 1066;
}

CReducedImageDlg::CReducedImageDlg(QWidget* parent) : Dialog(resources::kReducedImageTemplate, parent) {
  // "10分の１" at position 10.
  Connect(kDivisor, platform::Notify::SliderDraw,
          [this] { SetItemText(1055, std::to_string(GetSliderPos(kDivisor)) + "分の１"); });
}

void CReducedImageDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kDivisor, m_slider1); }

bool CReducedImageDlg::OnInitDialog() {
  // The base's data exchange runs first, and the range and position set afterwards decide what the
  // slider shows.
  Dialog::OnInitDialog();
  SetSliderRange(kDivisor, 2, 30);
  SetSliderPos(kDivisor, 10);
  switch (m_mode) {
    case 1:
      setWindowTitle("縮小画像（織り込む）");
      break;
    case 2:
      setWindowTitle("縮小画像（半透明）");
      break;
    case 3:
      setWindowTitle("縮小画像（万華鏡）");
      break;
    // Mode 0, or any other value, keeps the template's caption.
    default:
      break;
  }
  return true;
}
