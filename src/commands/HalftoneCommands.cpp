// The halftone commands: colour, monochrome, single-ink and two-colour prints
// by ordered dither, error diffusion and three levels. The single-ink
// commands ask for their ink in the colour dialog and keep it in the profile,
// the two-colour ones ask the two-colour dialog. Each switches the main view
// to actual size afterwards when it was showing the picture reduced, so that
// the dots can be seen.
#include <QApplication>
#include <QCursor>
#include <optional>
#include <string>

#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ColorGradationDlg.h"
#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"

namespace commands {
namespace {

// The 4 x 4 Bayer index matrix times 16, row-major; entry (buffer row mod 4)
// x 4 + (column mod 4) is a pixel's threshold.
constexpr int kDither[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};

// While the frame waits under the wait cursor, a dialog shows the ordinary
// cursor, as the window system gives a dialog its own.
class DialogCursor {
 public:
  DialogCursor() {
    if (qApp) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~DialogCursor() {
    if (qApp) QApplication::restoreOverrideCursor();
  }
  DialogCursor(const DialogCursor&) = delete;
  DialogCursor& operator=(const DialogCursor&) = delete;
};

// After a print the dots must be seen one to one: a view fitted below actual
// size switches to actual size, and says so.
void EnsureActualSizeView() {
  CLumarcView* view = g_pView;
  if (!view || !view->m_fit || !(view->m_zoom < 1.0f)) return;
  platform::MessageBox("等倍表示に切り替えます。");
  view->m_fit = 0;
  view->UpdateZoom();
  view->UpdateScrollSizes();
  // Both views of the document repaint.
  view->InvalidateAll();
  if (g_pQVMView) g_pQVMView->InvalidateAll();
}

// The history step of a print: the record into the background, the effect,
// the background freed; the view switch once the step is recorded.
void RunPrintStep(CLumarcDoc& doc, const char* text, int heights, const std::function<void(CRkImage&)>& effect) {
  CRkImage* image = doc.m_pImage;
  if (!image) return;
  bool recorded = false;
  {
    HistoryStep step(doc);
    step.Begin(heights * image->height);
    step.MarkScratch(kScratchBackground);
    image->CopyRecordToBackground();
    step.SetStatus(text);
    effect(*image);
    image->FreeBackground();
    recorded = step.Record(text);
  }
  if (recorded) EnsureActualSizeView();
}

struct PlainPrint {
  int id;
  const char* text;
  int heights;  // progress range in picture heights
  void (*effect)(CRkImage&);
};

const PlainPrint kPlainPrints[] = {
    {32925, "カラーの印刷物（組織的）", 2, [](CRkImage& i) { i.PrintColorOrdered(kDither, 4); }},
    {32927, "カラーの印刷物（誤差拡散）", 4, [](CRkImage& i) { i.PrintColorErrorDiffusion(); }},
    {32928, "カラーの印刷物（３値化）", 4, [](CRkImage& i) { i.PrintColorThreeLevel(); }},
    {32924, "モノクロの印刷物（組織的）", 2, [](CRkImage& i) { i.PrintMonoOrdered(kDither, 4); }},
    {32926, "モノクロの印刷物（誤差拡散）", 2, [](CRkImage& i) { i.PrintMonoErrorDiffusion(); }},
    {32929, "モノクロの印刷物（３値化）", 2, [](CRkImage& i) { i.PrintMonoThreeLevel(); }},
};

struct InkPrint {
  int id;
  const char* text;
  const char* key;  // profile section "color"
  void (*effect)(CRkImage&, COLORREF ink);
};

const InkPrint kInkPrints[] = {
    {33049, "単一色の印刷物（組織的）", "soshiki_color",
     [](CRkImage& i, COLORREF ink) { i.PrintSingleColorOrdered(kDither, 4, ink); }},
    {33050, "単一色の印刷物（誤差拡散）", "gosakakusan_color",
     [](CRkImage& i, COLORREF ink) { i.PrintSingleColorErrorDiffusion(ink); }},
    {33051, "単一色の印刷物（３値化）", "sanchi_color",
     [](CRkImage& i, COLORREF ink) { i.PrintSingleColorThreeLevel(ink); }},
};

struct TwoColorPrint {
  int id;
  const char* text;
  int mode;
  // The dark pixels take the first colour, the light pixels the second.
  void (*effect)(CRkImage&, COLORREF dark, COLORREF light);
};

const TwoColorPrint kTwoColorPrints[] = {
    {33059, "２色の印刷物（組織的）", 16,
     [](CRkImage& i, COLORREF dark, COLORREF light) { i.PrintTwoColorOrdered(kDither, 4, dark, light); }},
    {33060, "２色の印刷物（誤差拡散）", 17,
     [](CRkImage& i, COLORREF dark, COLORREF light) { i.PrintTwoColorErrorDiffusion(dark, light); }},
    {33061, "２色の印刷物（３値化）", 18,
     [](CRkImage& i, COLORREF dark, COLORREF light) { i.PrintTwoColorThreeLevel(dark, light); }},
};

// The ink comes from the colour dialog, which opens on the last ink and
// stores the new one before the picture changes.
void OnInkPrint(CLumarcDoc& doc, const InkPrint& print) {
  if (!doc.m_pImage) return;
  std::optional<COLORREF> ink;
  {
    FrameDisabler frame;
    const auto last = static_cast<COLORREF>(platform::GetProfileInt("color", print.key, 0xFFFFFF));
    DialogCursor cursor;
    ink = platform::ChooseColor(last);
  }
  if (!ink || !doc.m_pImage) return;
  platform::WriteProfileInt("color", print.key, static_cast<int>(*ink));
  const COLORREF chosen = *ink;
  RunPrintStep(doc, print.text, 2, [&](CRkImage& image) { print.effect(image, chosen); });
}

// The second colour of the two-colour dialog prints the dark pixels, its
// first colour the light ones.
void OnTwoColorPrint(CLumarcDoc& doc, const TwoColorPrint& print) {
  if (!doc.m_pImage) return;
  std::unique_ptr<CColorGradationDlg> dialog;
  {
    FrameDisabler frame;
    DialogCursor cursor;
    dialog = std::make_unique<CColorGradationDlg>();
    dialog->m_mode = print.mode;
    if (dialog->DoModal() == platform::IDCANCEL) return;
  }
  if (!doc.m_pImage) return;
  const COLORREF dark = dialog->m_color2, light = dialog->m_color1;
  RunPrintStep(doc, print.text, 2, [&](CRkImage& image) { print.effect(image, dark, light); });
}

}  // namespace

void RegisterHalftoneCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  for (const PlainPrint& print : kPlainPrints)
    router.On(print.id, [&doc, &print] { RunPrintStep(doc, print.text, print.heights, print.effect); });
  for (const InkPrint& print : kInkPrints) router.On(print.id, [&doc, &print] { OnInkPrint(doc, print); });
  for (const TwoColorPrint& print : kTwoColorPrints)
    router.On(print.id, [&doc, &print] { OnTwoColorPrint(doc, print); });
}

}  // namespace commands
