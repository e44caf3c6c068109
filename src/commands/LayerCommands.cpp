// The layer commands without a menu item: they build and edit the layers of
// the current image directly, outside the history. A picture file opened as
// the background of a new image, a mask or overlay picture, the overlay made
// from the background and changed in colour, disc blurs, mask gradients, the
// reset of overlay and mask (command id 1), the overlay lightened with the
// background and a new image of one colour.
//
// None of them runs in composite mode: there the background, overlay and
// mask belong to the blend, and the overlay is the picture that leaving the
// mode brings back.
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "commands/FilterCommands.h"
#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"

namespace commands {
namespace {

constexpr char kPictureFilter[] = "bmpファイル(*.bmp)|*.bmp|jpgファイル(*.jpg)|*.jpg||";
constexpr char kCannotOpen[] = "画像ファイルを開くことができませんでした。";
constexpr char kNoBackground[] = "背景画像が存在しません。\nまず背景画像を読み込んでください。";

// 9 x 9 ones inside a disc: rows of 3, 5, 7, 9, 9, 9, 7, 5 and 3 ones, 57 in
// all. Symmetric, so either row order serves the layer convolutions.
const short* DiscKernel() {
  static const short kernel[81] = {
      0, 0, 0, 1, 1, 1, 0, 0, 0,  //
      0, 0, 1, 1, 1, 1, 1, 0, 0,  //
      0, 1, 1, 1, 1, 1, 1, 1, 0,  //
      1, 1, 1, 1, 1, 1, 1, 1, 1,  //
      1, 1, 1, 1, 1, 1, 1, 1, 1,  //
      1, 1, 1, 1, 1, 1, 1, 1, 1,  //
      0, 1, 1, 1, 1, 1, 1, 1, 0,  //
      0, 0, 1, 1, 1, 1, 1, 0, 0,  //
      0, 0, 0, 1, 1, 1, 0, 0, 0,  //
  };
  return kernel;
}

bool InCompositeMode(const CLumarcDoc& doc) { return doc.m_compositeMode != 0; }

// The main view shows one layer of the picture, repainted.
void Repaint(int displayMode) {
  if (!g_pView) return;
  g_pView->m_displayMode = displayMode;
  g_pView->InvalidateRect(g_pView->GetImageRect());
}

// Every view of the document repainted; the layer shown stays.
void UpdateAllViews() {
  if (g_pView) g_pView->InvalidateAll();
  if (g_pQVMView) g_pQVMView->InvalidateAll();
}

bool CanOpen(const std::string& path) { return static_cast<bool>(std::ifstream(path, std::ios::binary)); }

// A picture file as the background of a new image, with a white overlay and
// a mask of 128. The new image replaces the current one only when the file
// was read; anything else keeps the current image and says so.
void OnOpenBackgroundImage(CLumarcDoc& doc) {
  if (InCompositeMode(doc)) return;
  const auto path = platform::GetOpenFileName(kPictureFilter);
  if (!path) return;
  std::unique_ptr<CRkImage> image;
  try {
    image = std::make_unique<CRkImage>();
    if (!image->LoadBackgroundBmp(*path)) image.reset();
  } catch (const std::bad_alloc&) {
    image.reset();
  }
  if (!image) {
    platform::MessageBox(kCannotOpen, platform::MB_OK);
    return;
  }
  CLumarcDoc::ResetImage(doc.m_pImage, image.release());
  UpdateAllViews();
}

// A mask (or overlay) picture of the background's size. The readers give
// their own messages for a file of another size or kind; a file that cannot
// be opened at all is said here.
void OnOpenLayerImage(CLumarcDoc& doc, bool mask) {
  if (InCompositeMode(doc)) return;
  if (!doc.m_pImage || doc.m_pImage->IsBackgroundEmpty()) {
    platform::MessageBox(kNoBackground, platform::MB_OK);
    return;
  }
  const auto path = platform::GetOpenFileName(kPictureFilter);
  if (!path) return;
  if (!CanOpen(*path)) {
    platform::MessageBox(kCannotOpen, platform::MB_OK);
    return;
  }
  if (mask) {
    FrameDisabler frame;
    doc.m_pImage->LoadMaskBmp(*path);
  } else {
    doc.m_pImage->LoadOverBmp(*path);
  }
  Repaint(mask ? 3 : 2);
}

// The background blurred with the disc into the record (no copy of the
// record first).
void OnDiscBlur(CLumarcDoc& doc) {
  if (InCompositeMode(doc) || !doc.m_pImage || doc.m_pImage->IsBackgroundEmpty()) return;
  {
    FrameDisabler frame;
    doc.m_pImage->Convolve(DiscKernel(), 9, 57);
  }
  UpdateAllViews();
}

// One operation on an existing overlay; without one nothing happens.
void OnOverlay(CLumarcDoc& doc, const std::function<void(CRkImage&)>& operation) {
  if (InCompositeMode(doc) || !doc.m_pImage || doc.m_pImage->IsOverEmpty()) return;
  operation(*doc.m_pImage);
  Repaint(2);
}

// A layer operation on the current image, then the layer shown (0: no
// repaint). The operations that read the background need one.
void OnLayer(CLumarcDoc& doc, bool needsBackground, int displayMode, const std::function<void(CRkImage&)>& operation) {
  if (InCompositeMode(doc) || !doc.m_pImage) return;
  if (needsBackground && doc.m_pImage->IsBackgroundEmpty()) return;
  operation(*doc.m_pImage);
  if (displayMode != 0) Repaint(displayMode);
}

// A new image of one colour from the fill dialog. The current image stays
// until the dialog is answered with OK.
void OnNewSolidImage(CLumarcDoc& doc) {
  if (InCompositeMode(doc)) return;
  doc.m_fillDlgNewImage = 1;
  if (doc.m_fillColorDlg.DoModal() == platform::IDCANCEL) return;
  const CFillColorDlg& dlg = doc.m_fillColorDlg;
  // Made before the current image goes: should it fail, that image stays.
  auto* image =
      new CRkImage(dlg.m_width, dlg.m_height, GetRValue(dlg.m_color), GetGValue(dlg.m_color), GetBValue(dlg.m_color));
  RECT kept{0, 0, 0, 0};
  if (doc.m_pImage && g_pView) kept = g_pView->GetImageRect();
  CLumarcDoc::ResetImage(doc.m_pImage, image);
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->m_displayMode = 1;
  RECT area = g_pView->GetImageRect();
  if (kept.right > kept.left && kept.bottom > kept.top) {
    area.left = std::min(area.left, kept.left);
    area.top = std::min(area.top, kept.top);
    area.right = std::max(area.right, kept.right);
    area.bottom = std::max(area.bottom, kept.bottom);
  }
  g_pView->InvalidateRect(area);
  g_pView->UpdateScrollSizes();
}

}  // namespace

void RegisterLayerCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  router.On(32771, [&doc] { OnOpenBackgroundImage(doc); });
  router.On(32774, [&doc] { OnDiscBlur(doc); });
  router.On(32780, [&doc] { OnOpenLayerImage(doc, true); });
  router.On(32782, [&doc] { OnOpenLayerImage(doc, false); });
  router.On(32797, [&doc] { OnNewSolidImage(doc); });
  router.On(32798, [&doc] { OnLayer(doc, false, 2, [](CRkImage& i) { i.CopyBackgroundToOver(); }); });
  router.On(32810, [&doc] { OnOverlay(doc, [](CRkImage& i) { i.ChangeOverRGB(100, 50, 200); }); });
  router.On(32811, [&doc] { OnOverlay(doc, [](CRkImage& i) { i.ChangeOverCMY(0, 0, 200); }); });
  router.On(32813, [&doc] { OnOverlay(doc, [](CRkImage& i) { i.ChangeOverHSB(100, 50, 30); }); });
  router.On(32814, [&doc] { OnOverlay(doc, [](CRkImage& i) { i.ColorOverAverage(100, 200, 250); }); });
  router.On(32815, [&doc] {
    OnOverlay(doc, [](CRkImage& i) {
      FrameDisabler frame;
      i.ConvolveOver(DiscKernel(), 9, 57);
    });
  });
  // Rows and columns count from the bottom and the left.
  router.On(32799, [&doc] {
    OnLayer(doc, false, 4, [](CRkImage& i) { i.SetMaskVerticalGradient(0, i.height - 1, 0, 255); });
  });
  router.On(32800, [&doc] {
    OnLayer(doc, false, 4, [](CRkImage& i) { i.SetMaskVerticalGradient(0, i.height - 1, 255, 0); });
  });
  router.On(32801, [&doc] {
    OnLayer(doc, false, 4, [](CRkImage& i) { i.SetMaskHorizontalGradient(0, i.width - 1, 0, 255); });
  });
  router.On(32802, [&doc] {
    OnLayer(doc, false, 4, [](CRkImage& i) { i.SetMaskHorizontalGradient(0, i.width - 1, 255, 0); });
  });
  // Overlay and mask back to the plain background: the blend shows it as it is.
  router.On(1, [&doc] {
    OnLayer(doc, false, 4, [](CRkImage& i) {
      i.CopyBackgroundToOver();
      i.SetMaskLevel(255);
    });
  });
  router.On(32857, [&doc] {
    OnLayer(doc, true, 0, [](CRkImage& i) {
      FrameDisabler frame;
      i.LightenOver();
    });
  });
}

}  // namespace commands
