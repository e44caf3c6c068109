// The rotations, half mirrors, edges, the one-colour filters and the
// Gaussian blur. The quarter turns change the picture's size and refit the
// view; the colour filters ask their colour with the colour dialog, which
// starts on the colour last chosen for the command.
#include <optional>
#include <string>

#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/BlurDlg.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"

namespace commands {
namespace {

RangeCall WidthPlusHeight() {
  return [](const CRkImage& image, const platform::Dialog*) { return image.width + image.height; };
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32967, "OnRotate90CW", "時計回りに90度回転", kImageTest, nullptr, WidthPlusHeight(),
       Effect([](CRkImage& image) { image.Rotate90CW(); }), AfterStep::kRefit},
      {32968, "OnRotate90CCW", "反時計回りに90度回転", kImageTest, nullptr, WidthPlusHeight(),
       Effect([](CRkImage& image) { image.Rotate90CCW(); }), AfterStep::kRefit},
      {32969, "OnRotate180", "180度回転", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.Rotate180(); })},
      {33043, "OnMirrorHalfHorizontal", "水平に半分を反転", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.HalfMirrorHorizontal(); })},
      {33044, "OnMirrorHalfVertical", "垂直に半分を反転", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.HalfMirrorVertical(); })},
      {33045, "OnMirrorHalfBoth", "水平・垂直に半分を反転", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.HalfMirrorBoth(); })},
      {33019, "OnEdgeBlackBase", "エッジ（黒ベース）", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.EdgeOnBlack(); })},
      {33020, "OnEdgeWhiteBase", "エッジ（白ベース）", kImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.EdgeOnWhite(); })},
      {33071, "OnGaussianBlur", "ガウスぼかし", kImageTest, Modal<CBlurDlg>(4),
       [](const CRkImage& image, const platform::Dialog*) { return image.width + 2 * image.height; },
       Effect<CBlurDlg>(
           [](CRkImage& image, const CBlurDlg& d) { image.GaussianBlur(static_cast<double>(d.m_strength)); })},
  };
  return table;
}

using ColorEffect = void (CRkImage::*)(COLORREF);

// A one-colour filter: the frame is disabled before the colour dialog
// opens; the colour starts from the profile ("color", key; white) and a
// chosen one is stored there before the step. Cancel leaves everything as
// it was. Without a picture (the update rule keeps the command disabled
// then) nothing is stored or recorded.
void RunColorFilter(CLumarcDoc& doc, const char* text, const char* key, ColorEffect effect) {
  std::optional<COLORREF> chosen;
  {
    // Only the frame: a wait cursor would cover the colour dialog as well.
    struct FrameOff {
      FrameOff() {
        if (g_pMainFrame) g_pMainFrame->DisableFrame();
      }
      ~FrameOff() {
        if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
      }
    } frameOff;
    const auto start = static_cast<COLORREF>(platform::GetProfileInt("color", key, 0xFFFFFF));
    chosen = platform::ChooseColor(start);
    if (!chosen || !doc.m_pImage) return;
    platform::WriteProfileInt("color", key, static_cast<int>(*chosen));
  }
  const COLORREF color = *chosen;
  RunHistoryStep(doc, text, 2 * doc.m_pImage->height, [&](CRkImage& image) { (image.*effect)(color); });
}

}  // namespace

void RegisterRotationEdgeColorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  struct ColorFilter {
    int id;
    const char* text;
    const char* key;
    ColorEffect effect;
  };
  static const ColorFilter filters[] = {
      {33039, "ストライプ（水平）", "stripe1", &CRkImage::StripeHorizontal},
      {33040, "ストライプ（垂直）", "stripe2", &CRkImage::StripeVertical},
      {33041, "カラーフィルタ（高濃度）", "stripe3", &CRkImage::ColorDensityHigh},
      {33042, "カラーフィルタ（低濃度）", "stripe4", &CRkImage::ColorDensityLow},
      {33046, "カラーフィルタ（中濃度）", "stripe5", &CRkImage::ColorDensityMedium},
  };
  for (const ColorFilter& f : filters) router.On(f.id, [&doc, &f] { RunColorFilter(doc, f.text, f.key, f.effect); });
}

}  // namespace commands
