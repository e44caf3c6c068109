#pragma once
// The common frame of the effect preview dialogs. The overview pane shows
// the whole current image scaled to fit, with a red frame around the detail
// region; the detail pane shows that region at 1:1 with the dialog's effect
// applied. Dragging in the overview moves the region (its lower-left corner
// follows the mouse); while the drag lasts the region is shown unprocessed.
//
// A dialog of the frame derives from PreviewDialog, passes its template (and
// its pane ids where they are not 1064 and 1063), wires its controls in its
// constructor with the helpers below (its message map), sets ranges and
// positions in OnInitDialog after calling this class's, and implements
// RenderPreview: the effect on the region's pixels, read from the controls'
// current state. Every change that matters calls RequestRender; the frame
// renders once the events of the change are handled, and the panes paint
// from the pictures it made.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/renderers/PreviewBuffer.h"
#include "platform/ui/Dialog.h"

class CRkImage;

class PreviewDialog : public platform::Dialog {
 public:
  explicit PreviewDialog(const platform::DialogTemplate& templ, int overviewId = 1064, int detailId = 1063,
                         QWidget* parent = nullptr);
  // The whole-image variant: one pane in which the renderer works on the
  // whole picture scaled into it; no detail region, no dragging.
  struct WholeImage {
    int paneId = 1064;
  };
  PreviewDialog(const platform::DialogTemplate& templ, WholeImage whole, QWidget* parent = nullptr);
  ~PreviewDialog() override;

  // The picture previewed: the document's current image unless one is set.
  void SetSource(CRkImage* image) { source_ = image; }
  CRkImage* Source() const;

  // The detail region's lower-left corner: image column and row counted from
  // the bottom of the picture.
  int m_previewX = 0;
  int m_previewY = 0;

  // What the panes show (tests, screenshots): pane-sized pictures, clear
  // where the pane shows the dialog's background.
  const QImage& OverviewPicture() const { return overviewPicture_; }
  const QImage& DetailPicture() const { return detailPicture_; }
  // The overview's scale at the last render, and how often the effect was
  // rendered.
  float OverviewScale() const { return scale_; }
  int RenderCount() const { return renderCount_; }
  QRect OverviewRect() const;
  QRect DetailRect() const;

 protected:
  // The frame's part of the initialisation: the base's data exchange, the
  // region at the picture's lower-left corner, the first render requested.
  bool OnInitDialog() override;

  // The effect on the region (rows from the top, blue-green-red); the
  // result goes to `out`. False leaves the region shown unprocessed.
  virtual bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                             previews::PreviewProgress& progress) = 0;

  // ---- The message map of a preview dialog.
  // The slider's position as decimal text in the edit, at every change.
  void EchoSlider(int sliderId, int editId);
  // The same with a text of the dialog's own.
  void EchoSlider(int sliderId, int editId, std::function<std::string(int position)> text);
  // A render when the slider commits a value (mouse release, keyboard).
  void RenderOnRelease(int sliderId);
  // A render when the button is clicked (radio buttons, check boxes).
  void RenderOnClick(int id);
  // A render at every change of the edit's text.
  void RenderOnChange(int id);
  // The preview check box: the renderer runs only while it is checked. The
  // light-diffusion kind shows the progress bar (range 0 to the detail
  // pane's height) while checked and hides it otherwise, without rendering;
  // the other kind renders at each click.
  enum class PreviewCheck { kRenders, kShowsProgress };
  void UsePreviewCheck(int checkId, PreviewCheck kind);
  // A colour button: the colour dialog opens on the colour stored in the
  // profile section "color" under key() (fallback when none is stored); a
  // chosen colour goes into `color`, is stored under the key at once (even if
  // the dialog is cancelled later) and renders. Cancel changes nothing.
  void UseColorButton(int buttonId, std::function<std::string()> key, COLORREF fallback, COLORREF& color);
  // The progress bar the renderers drive.
  void UseProgressBar(int id) { progressId_ = id; }
  // Controls disabled, in this order, while a slow renderer runs; the
  // dialog itself is disabled last.
  void DisableWhileRendering(std::vector<int> ids) { disableIds_ = std::move(ids); }

  // The repaint request of buttons and edits, for handlers of the dialog's
  // own.
  void InvalidatePreview() { RequestRender(); }

  // Whole-image dialogs: moves the pane to topLeft (client pixels) and gives
  // it the picture's proportions within its template size pw x ph: when
  // W > H, pw x (H pw / W), otherwise (W ph / H) x ph, integer division.
  void FitPaneToImage(QPoint topLeft);

  // The region's pixels and the render: the frame's paint.
  void Render() override;
  void OnLButtonDown(QPoint point) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;

 private:
  void RenderWholeImage();
  void MoveRegionTo(QPoint point);
  bool PreviewEnabled() const;
  void EnableControls(bool enable);

  int overviewId_;
  int detailId_;  // 0 in the whole-image variant
  int previewCheckId_ = 0;
  int progressId_ = 0;
  std::vector<int> disableIds_;
  CRkImage* source_ = nullptr;
  QImage overviewPicture_;
  QImage detailPicture_;
  float scale_ = 1.0f;
  int renderCount_ = 0;
};
