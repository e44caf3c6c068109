// The light-source, frame, metal and liquid commands. The lights pass the
// reach ("拡散範囲") as the outer radius before the size as the inner one;
// the metal effects take the strength 80 - gloss. The molten metals soften a
// copy of the picture in the overlay with the cone kernel, once per step of
// softness, and run the metal tone over that.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/LightSourceDlg.h"
#include "dialogs/LiquidDlg.h"
#include "dialogs/MetallizeDlg.h"
#include "document/LumarcDoc.h"
#include "effects/ConvolutionKernels.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

RangeCall Heights(int n) {
  return [n](const CRkImage& image, const platform::Dialog*) { return n * image.height; };
}

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {32909, "OnAddLightSphere", "光源を追加（球体）", kNoImageTest, Modal<CLightSourceDlg>(0), TwiceHeight(),
       Effect<CLightSourceDlg>([](CRkImage& image, const CLightSourceDlg& d) {
         image.AddLightSphere(d.m_lightX, d.m_lightY, d.m_slider2, d.m_slider1, d.m_red, d.m_green, d.m_blue);
       })},
      {32910, "OnAddLightCrossLaser", "光源を追加（クロスレーザー）", kNoImageTest, Modal<CLightSourceDlg>(1),
       TwiceHeight(), Effect<CLightSourceDlg>([](CRkImage& image, const CLightSourceDlg& d) {
         image.AddLightCrossLaser(d.m_lightX, d.m_lightY, d.m_slider2, d.m_slider1, d.m_red, d.m_green, d.m_blue);
       })},
      {32935, "OnPictureFrame", "額縁", kNoImageTest, Modal<CLightSourceDlg>(2), TwiceHeight(),
       Effect<CLightSourceDlg>([](CRkImage& image, const CLightSourceDlg& d) {
         image.PictureFrame(d.m_slider1, d.m_red, d.m_green, d.m_blue);
       })},
      {32914, "OnMetalGray", "金属（グレー）", kNoImageTest, Modal<CMetallizeDlg>(1), Heights(3),
       Effect<CMetallizeDlg>([](CRkImage& image, const CMetallizeDlg& d) { image.MetalGray(80 - d.m_gloss); })},
      {32922, "OnMetalColor", "金属（カラー）", kNoImageTest, Modal<CMetallizeDlg>(0), TwiceHeight(),
       Effect<CMetallizeDlg>([](CRkImage& image, const CMetallizeDlg& d) { image.MetalColor(80 - d.m_gloss); })},
      {32919, "OnIllustration", "イラスト", kNoImageTest, Modal<CLiquidDlg>(2), Heights(3),
       Effect<CLiquidDlg>(
           [](CRkImage& image, const CLiquidDlg& d) { image.Illustration(80 - d.m_slider2, d.m_slider1); })},
  };
  return table;
}

// Molten metal: the picture softened in the overlay, then the metal tone of
// the softened picture. The record is not copied into the background first.
void OnMoltenMetal(CLumarcDoc& doc, bool grey) {
  if (!doc.m_pImage) return;
  const auto dialog = Modal<CLiquidDlg>(grey ? 0 : 1)();
  if (!dialog || !doc.m_pImage) return;
  const auto& d = static_cast<const CLiquidDlg&>(*dialog);
  const int softness = d.m_slider1, gloss = d.m_slider2;
  const char* text = grey ? "溶けた金属（グレー）" : "溶けた金属（カラー）";
  CRkImage& image = *doc.m_pImage;
  HistoryStep step(doc);
  step.Begin((softness + (grey ? 3 : 2)) * image.height);
  step.SetStatus(text);
  step.MarkScratch(kScratchBackground | kScratchOver);
  image.CopyRecordToOver();
  // The cone kernel is symmetric: screen order and layer order agree.
  const effects::Kernel& cone = effects::BlurKernel(5);
  for (int pass = 0; pass < softness; ++pass) image.ConvolveOver(cone.data(), cone.side, cone.divisor);
  image.CopyOverToBackground();
  image.FreeOver();
  if (grey) {
    image.MetalGray(80 - gloss);
  } else {
    image.MetalColor(80 - gloss);
  }
  image.FreeBackground();
  step.Record(text);
}

}  // namespace

void RegisterLightMetalCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
  router.On(32917, [&doc] { OnMoltenMetal(doc, true); });
  router.On(32918, [&doc] { OnMoltenMetal(doc, false); });
}

}  // namespace commands
