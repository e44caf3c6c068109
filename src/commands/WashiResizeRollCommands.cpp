// The washi, resize, smooth-reduction and roll commands. The last four give
// the picture a new size, so the main view is fitted to it again after the
// step; undo brings the old size back from the earlier snapshot.
#include <memory>

#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ResizeDlg.h"
#include "dialogs/RollDlg.h"
#include "dialogs/SmoothReduceDlg.h"
#include "dialogs/WashiDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// The circumference of the rolls' cylinder per pixel of radius.
constexpr double kTurn = 2 * 3.14159265358979;

// A dialog told the picture's size before the modal loop.
template <typename Dlg>
DialogCall SizeDialog(CLumarcDoc& doc, int mode) {
  return [&doc, mode]() -> std::unique_ptr<platform::Dialog> {
    auto dialog = std::make_unique<Dlg>();
    if constexpr (requires { dialog->m_mode; }) dialog->m_mode = mode;
    dialog->m_width = doc.m_pImage->width;
    dialog->m_height = doc.m_pImage->height;
    if (dialog->DoModal() == platform::IDCANCEL) return nullptr;
    return dialog;
  };
}

// 0 to twice the new height the dialog asked for.
template <typename Dlg>
RangeCall TwiceNewHeight() {
  return [](const CRkImage&, const platform::Dialog* dialog) { return 2 * static_cast<const Dlg&>(*dialog).m_height; };
}

// Washi: the picture scattered, then the scattered picture through the rank
// filter (which leaves it as it is for a rank beyond the window).
void Washi(CRkImage& image, const CWashiDlg& d) {
  image.SprayScatter(d.m_roughness);
  image.CopyRecordToBackground();
  image.RankFilter(d.m_radius, d.m_brightness);
}

void Resize(CRkImage& image, const CResizeDlg& d) {
  if (d.m_interpolation == 0) image.ScaleNearest(d.m_width, d.m_height);
  if (d.m_interpolation == 1) image.ScaleBilinear(d.m_width, d.m_height);
}

std::vector<FilterCommand> Table(CLumarcDoc& doc) {
  return {
      {32936, "OnWashi", "和紙", kImageTest, Modal<CWashiDlg>(),
       [](const CRkImage& image, const platform::Dialog* dialog) {
         return (static_cast<const CWashiDlg&>(*dialog).m_radius + 5) * image.height;
       },
       Effect<CWashiDlg>(Washi)},
      {33006, "OnResize", "拡大・縮小", kImageTest, SizeDialog<CResizeDlg>(doc, 0), TwiceNewHeight<CResizeDlg>(),
       Effect<CResizeDlg>(Resize), AfterStep::kRefit},
      {33007, "OnSmoothReduce", "綺麗に縮小", kImageTest, SizeDialog<CSmoothReduceDlg>(doc, 0),
       TwiceNewHeight<CSmoothReduceDlg>(), Effect<CSmoothReduceDlg>([](CRkImage& image, const CSmoothReduceDlg& d) {
         image.ShrinkSmooth(d.m_width, d.m_height, d.m_ignoredColor);
       }),
       AfterStep::kRefit},
  };
}

// The rolls wrap the picture around a cylinder whose radius is the rolled
// side over 2 pi: a side under 7 pixels has none and would leave a picture
// without width or height, so such a picture is refused before the dialog.
void OnRoll(CLumarcDoc& doc, bool horizontal) {
  if (!doc.m_pImage) return;
  const int length = horizontal ? doc.m_pImage->width : doc.m_pImage->height;
  if (TruncToInt(length / kTurn) < 1) {
    platform::MessageBox(horizontal ? "画像の幅が 7 ピクセル未満のため、ロールできません。"
                                    : "画像の高さが 7 ピクセル未満のため、ロールできません。");
    return;
  }
  auto dialog = std::make_unique<CRollDlg>();
  dialog->m_mode = horizontal ? 1 : 2;
  if (dialog->DoModal() == platform::IDCANCEL || !doc.m_pImage) return;
  const CRollDlg& d = *dialog;
  const int height = doc.m_pImage->height;
  // The vertical roll's range is twice its new height.
  const int range = horizontal ? 2 * height : 4 * TruncToInt(height / kTurn);
  const double shade = static_cast<double>(-d.m_shade) / length * 30.0;
  // angle x length / 360, truncated: the angle's share of the side (the
  // product times the double nearest 1/360, which lies above it, truncates
  // to the same integer).
  const int offset = static_cast<int>(static_cast<long long>(d.m_angle) * length / 360);
  RunHistoryStep(
      doc, horizontal ? "ロール（水平）" : "ロール（垂直）", range,
      [&](CRkImage& image) {
        if (horizontal) {
          image.RollHorizontal(shade, offset);
        } else {
          image.RollVertical(shade, offset);
        }
      },
      AfterStep::kRefit);
}

}  // namespace

void RegisterWashiResizeRollCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table(doc));
  router.On(33015, [&doc] { OnRoll(doc, true); });
  router.On(33016, [&doc] { OnRoll(doc, false); });
}

}  // namespace commands
