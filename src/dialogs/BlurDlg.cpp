#include "dialogs/BlurDlg.h"

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/ConvolutionKernels.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kStrength = 1066;
}

// Runs the blur and sharpen dialog: one strength slider that re-renders on release, with progress
// bar 1186 shown during long previews. OnInitDialog uses m_mode to set the title and, for the
// Gaussian blur, a wider range. The preview picks a kernel and the number of passes by mode.
CBlurDlg::CBlurDlg(QWidget* parent) : PreviewDialog(resources::kBlurTemplate, 1064, 1063, parent) {
  EchoSlider(kStrength, 1055);
  RenderOnRelease(kStrength);
  UseProgressBar(1186);
}

void CBlurDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kStrength, m_strength); }

bool CBlurDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Narrowing the range moves the thumb from 0 to the range's minimum.
  SetSliderRange(kStrength, 1, 5);
  switch (m_mode) {
    case 1:
      setWindowTitle("ぼかし");
      break;
    case 2:
      setWindowTitle("シャープ");
      break;
    case 3:
      setWindowTitle("ぼかし強");
      break;
    case 4:
      setWindowTitle("ガウスぼかし");
      // The Gaussian blur replaces the 1..5 range with 3..100.
      SetSliderRange(kStrength, 3, 100);
      break;
    default:
      break;
  }
  return true;
}

bool CBlurDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                             previews::PreviewProgress& progress) {
  const int s = GetSliderPos(kStrength);
  switch (m_mode) {
    case 1: {
      const effects::Kernel& k = effects::BlurKernel(s);
      // Blur and sharpen run one pass of a kernel chosen by strength.
      out = previews::ConvolveOnce(region, k.data(), k.side, k.divisor, progress);
      return true;
    }
    case 2: {
      const effects::Kernel& k = effects::SharpenKernel(s);
      out = previews::ConvolveOnce(region, k.data(), k.side, k.divisor, progress);
      return true;
    }
    case 3: {
      const effects::Kernel& k = effects::BlurKernel(5);
      // The strong blur repeats the strength-5 blur kernel s+1 times: strength 3 gives 4 passes.
      out = previews::ConvolvePasses(region, k.data(), k.side, k.divisor, s + 1, progress);
      return true;
    }
    case 4:
      // The Gaussian preview takes the strength as its parameter.
      out = previews::GaussianPreview(region, static_cast<double>(s));
      return true;
    default:
      // With any other mode, no preview is drawn.
      return false;
  }
}
