// The blur and sharpen commands: blur, sharpen, unsharp mask and the custom
// filter as rows of the command table; the strong and the flowing blur,
// which blur the overlay in place several times, written out beside them.
// The kernels are the screen tables of ConvolutionKernels.h; the layer
// convolutions take them with their rows reversed.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/BlurDlg.h"
#include "dialogs/CustomFilterDlg.h"
#include "dialogs/UnsharpMaskDlg.h"
#include "document/LumarcDoc.h"
#include "effects/ConvolutionKernels.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

using effects::BlurKernel;
using effects::Kernel;

void Convolve(CRkImage& image, const Kernel& screen) {
  const Kernel k = effects::RowsReversed(screen);
  image.Convolve(k.data(), k.side, k.divisor);
}

// The custom filter's grid: the top row of edits weighs the picture row
// five rows above the pixel.
void ConvolveGrid(CRkImage& image, const CCustomFilterDlg& d) {
  Kernel screen;
  screen.side = 11;
  screen.divisor = d.m_weight;
  screen.cells.resize(121);
  for (int n = 0; n < 121; ++n) screen.cells[static_cast<std::size_t>(n)] = static_cast<short>(d.m_coef[n]);
  Convolve(image, screen);
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32809, "OnBlur", "ぼかし", kImageTest, Modal<CBlurDlg>(1), TwiceHeight(),
       Effect<CBlurDlg>([](CRkImage& image, const CBlurDlg& d) { Convolve(image, BlurKernel(d.m_strength)); })},
      {32818, "OnSharpen", "シャープ", kImageTest, Modal<CBlurDlg>(2), TwiceHeight(),
       Effect<CBlurDlg>(
           [](CRkImage& image, const CBlurDlg& d) { Convolve(image, effects::SharpenKernel(d.m_strength)); })},
      {32819, "OnUnsharpMask", "アンシャープマスク", kImageTest, Modal<CUnsharpMaskDlg>(4), TwiceHeight(),
       Effect<CUnsharpMaskDlg>([](CRkImage& image, const CUnsharpMaskDlg& d) {
         const Kernel& k = BlurKernel(d.m_radius);
         image.UnsharpMask(k.data(), k.side, k.divisor, d.m_amount);
       })},
      {32820, "OnCustomFilter", "カスタムフィルタ", kNoImageTest, Modal<CCustomFilterDlg>(), TwiceHeight(),
       Effect<CCustomFilterDlg>(ConvolveGrid)},
  };
  return table;
}

// Strong blur: v + 1 passes of the 11 x 11 blur over a copy of the picture
// in the overlay; the background is neither copied nor freed.
void OnBlurStrong(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  const auto dialog = Modal<CBlurDlg>(3)();
  if (!dialog || !doc.m_pImage) return;
  const int v = static_cast<const CBlurDlg&>(*dialog).m_strength;
  CRkImage& image = *doc.m_pImage;
  HistoryStep step(doc);
  step.Begin((v + 2) * image.height);
  step.SetStatus("ぼかし強");
  step.MarkScratch(kScratchOver);
  image.CopyRecordToOver();
  const Kernel& k = BlurKernel(5);
  for (int pass = 0; pass < v + 1; ++pass) image.ConvolveOver(k.data(), k.side, k.divisor);
  image.CopyOverToRecord();
  image.FreeOver();
  step.Record("ぼかし強");
}

// Flowing blur: p + 1 passes of the line kernel of the angle step over a
// copy of the picture in the overlay; the strength only sets the passes.
void OnBlurFlowing(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  const auto dialog = Modal<CUnsharpMaskDlg>(5)();
  if (!dialog || !doc.m_pImage) return;
  const auto& d = static_cast<const CUnsharpMaskDlg&>(*dialog);
  const int a = d.m_radius, p = d.m_strength;
  CRkImage& image = *doc.m_pImage;
  HistoryStep step(doc);
  step.Begin((p + 2) * image.height);
  step.MarkScratch(kScratchBackground | kScratchOver);
  image.CopyRecordToBackground();
  step.SetStatus("流れるように");
  image.CopyBackgroundToOver();
  const Kernel k = effects::RowsReversed(effects::LineKernel(a));
  for (int pass = 0; pass < p + 1; ++pass) image.ConvolveOver(k.data(), k.side, k.divisor);
  image.FreeBackground();
  image.CopyOverToRecord();
  image.FreeOver();
  step.Record("流れるように");
}

}  // namespace

void RegisterBlurSharpenCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  router.On(32822, [&doc] { OnBlurStrong(doc); });
  router.On(32823, [&doc] { OnBlurFlowing(doc); });
}

}  // namespace commands
