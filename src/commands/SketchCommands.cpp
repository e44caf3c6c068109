// The ink and sketch commands. Each is one history step whose effect is a
// chain of layer operations instead of a single call, so the step's own copy
// of the record into the background is left out; the overlay and the mask
// serve as scratch layers and are freed before the snapshot.
//
// Ink: smooth a copy in the overlay, metal-tone it, draw its outlines, then
// levels (colour ink, ink wash) or a threshold (black ink).
// Sketch: outlines, turned into a mask through which the picture shows on
// white paper, then per mode sharpening or scattering and levels, grey or a
// threshold.
#include "commands/SketchCommands.h"

#include <exception>

#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "commands/HistoryStep.h"
#include "dialogs/SketchDlg.h"
#include "document/LumarcDoc.h"
#include "effects/ConvolutionKernels.h"
#include "effects/EdgeKernels.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {

void ApplyEdgeKernelInverted(CRkImage& image, const CSketchDlg& d) {
  const effects::Kernel* k = effects::EdgeKernelForLayers(d.m_direction, d.m_sensitivity, d.m_strength);
  if (k) image.ConvolveInverted(k->data(), k->side, k->divisor);
}

void SmoothForInk(CRkImage& image, const CSketchDlg& d) {
  if (d.m_vagueness < 1 || d.m_vagueness > 5) return;
  // Symmetric, so its screen table serves the layers too.
  const effects::Kernel& cone = effects::BlurKernel(5);
  for (int pass = 0; pass < d.m_vagueness; ++pass) image.ConvolveOver(cone.data(), cone.side, cone.divisor);
}

namespace {

enum Mode {
  kColorInk = 0,
  kInkWash = 1,
  kBlackInk = 2,
  kTrace = 3,
  kColorPencil = 4,
  kPencil = 5,
  kPen = 6,
  kPastel = 7,
  kCharcoal = 8,
  kConte = 9,
};

struct SketchCommand {
  int id;
  const char* handler;
  const char* text;
  int mode;
};

const SketchCommand kCommands[] = {
    {32920, "OnColorInk", "カラーインク", kColorInk},
    {32921, "OnInkWash", "水墨画", kInkWash},
    {32923, "OnBlackInk", "黒インク", kBlackInk},
    {32942, "OnTrace", "トレース", kTrace},
    {32943, "OnColorPencil", "色鉛筆", kColorPencil},
    {32944, "OnPencil", "鉛筆", kPencil},
    {32945, "OnPen", "ペン", kPen},
    {32946, "OnPastel", "パステル画", kPastel},
    {33066, "OnPastel", "パステル画", kPastel},  // no menu item
    {32947, "OnCharcoal", "木炭画", kCharcoal},
    {32948, "OnConte", "コンテ画", kConte},
};

// About one picture height per pass of the chain.
int ProgressHeights(const CSketchDlg& d) {
  switch (d.m_mode) {
    case kColorInk:
    case kBlackInk:
      return d.m_vagueness + 4;
    case kInkWash:
      return d.m_vagueness + 5;
    case kTrace:
      return 4;
    case kPencil:
    case kCharcoal:
      return 7;
    default:
      return 6;
  }
}

// The mask is scratch too: a chain left by an exception takes it along.
class MaskScratch {
 public:
  explicit MaskScratch(CRkImage& image) : image_(image), exceptions_(std::uncaught_exceptions()) {}
  ~MaskScratch() {
    if (std::uncaught_exceptions() > exceptions_) image_.FreeMask();
  }
  MaskScratch(const MaskScratch&) = delete;
  MaskScratch& operator=(const MaskScratch&) = delete;

 private:
  CRkImage& image_;
  int exceptions_;
};

void InkChain(CRkImage& image, const CSketchDlg& d) {
  // Smoothed copy, which becomes the background.
  image.CopyRecordToOver();
  SmoothForInk(image, d);
  image.CopyOverToBackground();
  image.FreeOver();
  // Metal tone.
  if (d.m_mode == kColorInk) {
    image.MetalColor(80 - d.m_brightness);
  } else {
    image.MetalGray(80 - d.m_brightness);
  }
  // Outlines of the toned picture.
  image.CopyRecordToBackground();
  ApplyEdgeKernelInverted(image, d);
  // Finishing.
  image.CopyRecordToBackground();
  if (d.m_mode == kBlackInk) {
    image.TwoTone(d.m_crispness);
  } else {
    const float c = static_cast<float>(d.m_crispness);
    image.LinearLevels(0.0f, 255.0f, c, 255.0f - c, 0);
  }
  image.FreeBackground();
}

// The pressure kernel of the pencils and the pen: the sharpen kernel of the
// level. The dialog keeps the level in 1..5; any other leaves the picture
// as it is rather than divide by 6 - level.
void Sharpen(CRkImage& image, int level) {
  if (level < 1 || level > 5) return;
  const effects::Kernel k = effects::RowsReversed(effects::SharpenKernel(level));
  image.Convolve(k.data(), k.side, k.divisor);
}

void SketchChain(CRkImage& image, const CSketchDlg& d) {
  // Outlines of the picture, kept in the overlay, as a grey mask high on the
  // lines; the picture shows through it on white.
  image.CopyRecordToOver();
  image.CopyRecordToBackground();
  ApplyEdgeKernelInverted(image, d);
  image.CopyRecordToBackground();
  image.GrayScale();
  image.CopyRecordToMask();
  image.InvertMask();
  image.FillBackground(255, 255, 255);
  image.Compose();
  image.FreeBackground();
  image.FreeOver();
  image.FreeMask();
  if (d.m_mode == kTrace) return;

  // Stroke: sharpened by the pen pressure or scattered by the roughness.
  image.CopyRecordToBackground();
  if (d.m_mode <= kPen) {
    Sharpen(image, d.m_vagueness);
  } else {
    image.SprayScatter(d.m_vagueness);
  }
  // Finishing by the density.
  image.CopyRecordToBackground();
  if (d.m_mode == kPen || d.m_mode == kConte) {
    image.TwoTone(d.m_brightness);
  } else {
    image.LinearLevels(0.0f, 255.0f, static_cast<float>(d.m_brightness), 255.0f, 0);
  }
  image.FreeBackground();
  if (d.m_mode == kPencil || d.m_mode == kCharcoal) {
    image.CopyRecordToBackground();
    image.GrayScale();
    image.FreeBackground();
  }
}

void RunSketchCommand(CLumarcDoc& doc, const SketchCommand& command) {
  if (!doc.m_pImage) return;
  const auto dialog = Modal<CSketchDlg>(command.mode)();
  if (!dialog || !doc.m_pImage) return;
  const auto& d = static_cast<const CSketchDlg&>(*dialog);
  CRkImage& image = *doc.m_pImage;
  HistoryStep step(doc);
  step.Begin(ProgressHeights(d) * image.height);
  step.SetStatus(command.text);
  step.MarkScratch(kScratchBackground | kScratchOver);
  MaskScratch mask(image);
  if (d.m_mode <= kBlackInk) {
    InkChain(image, d);
  } else {
    SketchChain(image, d);
  }
  step.Record(command.text);
}

}  // namespace

void RegisterSketchCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  for (const SketchCommand& command : kCommands)
    router.On(command.id, [&doc, command] { RunSketchCommand(doc, command); });
}

}  // namespace commands
