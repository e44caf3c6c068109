// The contour command: light one-sided contours on black, the picture
// convolved with the directional edge kernel chosen in its dialog. Values
// that select no kernel still record the step, with the picture unchanged.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ContourDlg.h"
#include "document/LumarcDoc.h"
#include "effects/EdgeKernels.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

void DrawContour(CRkImage& image, const CContourDlg& d) {
  const effects::Kernel* k = effects::EdgeKernelForLayers(d.m_direction, d.m_sensitivity, d.m_strength);
  if (k) image.Convolve(k->data(), k->side, k->divisor);
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32879, "OnDrawContour", "輪郭を描く", kNoImageTest, Modal<CContourDlg>(), TwiceHeight(),
       Effect<CContourDlg>(DrawContour)},
  };
  return table;
}

}  // namespace

void RegisterContourCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
