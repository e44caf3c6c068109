// The noise, shake and brightness-extreme commands as rows of the command
// table, and the fixed noise, which records no history step, beside them.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/AddNoiseDlg.h"
#include "dialogs/BrightMaxMinDlg.h"
#include "dialogs/OffsetShakeDlg.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// Grid ("均等") or random ("ランダム") dots; any other type leaves the
// picture as it is, and the step is still recorded.
void AddNoise(CRkImage& image, const CAddNoiseDlg& d) {
  if (d.m_noiseType == 0)
    image.AddNoiseGrid(d.m_red, d.m_green, d.m_blue, d.m_roughness, d.m_roughness, d.m_size, d.m_size);
  else if (d.m_noiseType == 1)
    image.AddNoiseRandom(d.m_red, d.m_green, d.m_blue, d.m_size, d.m_size, d.m_roughness);
}

// The extremes run only for the nine shapes of the dialog.
void Extreme(CRkImage& image, const CBrightMaxMinDlg& d, bool takeMax) {
  if (d.m_shape < 0 || d.m_shape > 8) return;
  if (takeMax)
    image.MaxBrightness(d.m_radius, d.m_shape);
  else
    image.MinBrightness(d.m_radius, d.m_shape);
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32842, "OnAddNoise", "ノイズを加える", kNoImageTest, Modal<CAddNoiseDlg>(),
       [](const CRkImage& image, const platform::Dialog*) { return 3 * image.height; }, Effect<CAddNoiseDlg>(AddNoise)},
      {32844, "OnRemoveNoise", "ノイズを除去", kNoImageTest, nullptr, TwiceHeight(),
       Effect([](CRkImage& image) { image.RemoveNoise(); })},
      {32853, "OnShake", "ぶれ", kNoImageTest, Modal<COffsetShakeDlg>(), TwiceHeight(),
       Effect<COffsetShakeDlg>(
           [](CRkImage& image, const COffsetShakeDlg& d) { image.Shake(d.m_offsetX, d.m_offsetY); })},
      {32855, "OnBrightnessMax", "明るさの最大値", kNoImageTest, Modal<CBrightMaxMinDlg>(0), TwiceHeight(),
       Effect<CBrightMaxMinDlg>([](CRkImage& image, const CBrightMaxMinDlg& d) { Extreme(image, d, true); })},
      {32856, "OnBrightnessMin", "明るさの最小値", kNoImageTest, Modal<CBrightMaxMinDlg>(1), TwiceHeight(),
       Effect<CBrightMaxMinDlg>([](CRkImage& image, const CBrightMaxMinDlg& d) { Extreme(image, d, false); })},
  };
  return table;
}

// Fixed noise: yellow dots of 3 x 3, one chance in 100 per position, into the
// record, whatever closes the dialog; no history step, no progress, no
// repaint. The effect reads the background, which the layer commands leave;
// without one it reads the picture itself through a background made for the
// call alone; without a picture nothing runs.
void OnAddNoiseFixed(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  {
    CAddNoiseDlg dialog;
    dialog.DoModal();
  }
  CRkImage* image = doc.m_pImage;
  if (!image) return;
  const bool borrowed = image->IsBackgroundEmpty();
  if (borrowed) image->CopyRecordToBackground();
  if (image->IsBackgroundEmpty()) return;
  image->AddNoiseRandom(255, 255, 0, 3, 3, 100);
  if (borrowed) image->FreeBackground();
  // The effect disables the frame on every row.
  if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
}

}  // namespace

void RegisterNoiseShakeCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  router.On(32843, [&doc] { OnAddNoiseFixed(doc); });
}

}  // namespace commands
