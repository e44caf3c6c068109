/*
 * Base for filter dialogs that show a live preview. In the two-pane form, Render scales the whole
 * source into the overview pane with a red frame around the detail region, then copies that region
 * at 1:1 into the detail pane. Unless a drag is in progress or the preview check is off, it then
 * asks the subclass's RenderPreview for the processed region, with the controls disabled and a
 * progress bar fed. In the whole-image form (detail id 0), the renderer processes the scaled
 * overview itself. Mouse handlers move the region, kept in m_previewX and m_previewY, while the
 * overview holds the capture.
 */
#include "dialogs/PreviewDialog.h"

#include <QProgressBar>
#include <algorithm>
#include <cstdio>

#include "dialogs/renderers/PreviewGeometry.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"

using previews::PreviewBuffer;

namespace {

// The renderers' progress on a progress bar of the dialog (none: nothing).
class BarProgress : public previews::PreviewProgress {
 public:
  // With a null bar the setters do nothing and GetPos returns 0, so renderers can report progress
  // whether or not the dialog has a bar.
  explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
  void SetRange(int low, int high) override {
    if (bar_) bar_->setRange(low, high);
  }
  void SetPos(int pos) override {
    if (bar_) bar_->setValue(pos);
  }
  int GetPos() override { return bar_ ? bar_->value() : 0; }

 private:
  QProgressBar* bar_;
};

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// A pane's picture: the dialog's background with the pane's black frame,
// and `content` over it at the top-left corner.
PreviewBuffer PanePicture(int width, int height, COLORREF background, const PreviewBuffer& content) {
  // The frame is drawn before the content, so content reaching the top or left edge covers it.
  // Content larger than the pane is clipped at the right and bottom, and empty content leaves only
  // the background and frame.
  PreviewBuffer pane(width, height);
  for (int y = 0; y < pane.height; ++y)
    for (int x = 0; x < pane.width; ++x) pane.Set(x, y, background);
  previews::DrawOutline(pane, previews::Rect{0, 0, width - 1, height - 1}, RGB(0, 0, 0));
  for (int y = 0; y < std::min(content.height, pane.height); ++y)
    std::copy_n(content.Pixel(0, y), static_cast<std::size_t>(std::min(content.width, pane.width)) * 3,
                pane.Pixel(0, y));
  return pane;
}

QImage ToQImage(const PreviewBuffer& b) {
  if (b.empty()) return QImage();
  // The QImage first wraps the buffer's bytes, and copy() detaches it. Callers pass temporaries
  // whose pixels are freed right after.
  return QImage(b.pixels.data(), b.width, b.height, static_cast<qsizetype>(b.Stride()), QImage::Format_BGR888).copy();
}

}  // namespace

PreviewDialog::PreviewDialog(const platform::DialogTemplate& templ, int overviewId, int detailId, QWidget* parent)
    : Dialog(templ, parent), overviewId_(overviewId), detailId_(detailId) {}

// Detail id 0 selects RenderWholeImage in Render and stops OnLButtonDown from ever capturing.
PreviewDialog::PreviewDialog(const platform::DialogTemplate& templ, WholeImage whole, QWidget* parent)
    : Dialog(templ, parent), overviewId_(whole.paneId), detailId_(0) {}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::FitPaneToImage(QPoint topLeft) {
  QWidget* pane = GetDlgItem(overviewId_);
  CRkImage* image = Source();
  if (!pane || !image || image->width <= 0 || image->height <= 0) return;
  const int pw = pane->width(), ph = pane->height();
  const int w = image->width, h = image->height;
  // Keeps the pane's side along the picture's longer side and scales the other side by the
  // picture's aspect. Example: a 400 x 300 pane and a 1000 x 500 picture give 400 x 200. A square
  // picture takes the height branch. The products are computed in long long.
  const QSize size = w > h ? QSize(pw, static_cast<int>(static_cast<long long>(h) * pw / w))
                           : QSize(static_cast<int>(static_cast<long long>(w) * ph / h), ph);
  pane->setGeometry(QRect(topLeft, size));
  RequestRender();
}

CRkImage* PreviewDialog::Source() const {
  // A source set on the dialog takes precedence over the document's image; the result is null when
  // neither exists.
  if (source_) return source_;
  return g_pDocument ? g_pDocument->m_pImage : nullptr;
}

QRect PreviewDialog::OverviewRect() const { return ItemRect(overviewId_); }
QRect PreviewDialog::DetailRect() const { return ItemRect(detailId_); }

bool PreviewDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  // Each opening starts the region at the picture's top-left corner.
  m_previewY = m_previewX = 0;
  RequestRender();
  return true;
}

void PreviewDialog::EchoSlider(int sliderId, int editId) {
  EchoSlider(sliderId, editId, [](int position) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", position);
    return std::string(text);
  });
}

void PreviewDialog::EchoSlider(int sliderId, int editId, std::function<std::string(int)> text) {
  // The text function is captured by value, so callers may pass temporaries.
  Connect(sliderId, platform::Notify::SliderDraw,
          [this, sliderId, editId, text] { SetItemText(editId, text(GetSliderPos(sliderId))); });
}

void PreviewDialog::RenderOnRelease(int sliderId) {
  Connect(sliderId, platform::Notify::SliderReleased, [this] { RequestRender(); });
}

void PreviewDialog::RenderOnClick(int id) {
  Connect(id, platform::Notify::Clicked, [this] { RequestRender(); });
}

void PreviewDialog::RenderOnChange(int id) {
  Connect(id, platform::Notify::Change, [this] { RequestRender(); });
}

void PreviewDialog::UsePreviewCheck(int checkId, PreviewCheck kind) {
  // PreviewEnabled reads this id; 0 means there is no check and the preview is always on.
  previewCheckId_ = checkId;
  if (kind == PreviewCheck::kRenders) {
    RenderOnClick(checkId);
    return;
  }
  // The effect shows at the next render (slider release, region drag).
  Connect(checkId, platform::Notify::Clicked, [this, checkId] {
    auto* bar = Item<QProgressBar>(progressId_);
    if (!bar) return;
    if (IsChecked(checkId)) {
      // The bar counts the detail pane's rows.
      bar->setRange(0, DetailRect().height());
      bar->setValue(0);
      bar->show();
    } else {
      bar->hide();
    }
  });
}

void PreviewDialog::UseColorButton(int buttonId, std::function<std::string()> key, COLORREF fallback,
                                   COLORREF& color) {
  Connect(buttonId, platform::Notify::Clicked, [this, key, fallback, &color] {
    const std::string name = key();
    const auto start = static_cast<COLORREF>(platform::GetProfileInt("color", name, static_cast<int>(fallback)));
    const auto chosen = platform::ChooseColor(start);
    if (!chosen) return;
    color = *chosen;
    platform::WriteProfileInt("color", name, static_cast<int>(color));
    RequestRender();
  });
}

bool PreviewDialog::PreviewEnabled() const { return previewCheckId_ == 0 || IsChecked(previewCheckId_); }

void PreviewDialog::EnableControls(bool enable) {
  // With no ids listed, nothing is disabled, not even the dialog itself.
  if (disableIds_.empty()) return;
  for (int id : disableIds_) EnableItem(id, enable);
  setEnabled(enable);
}

void PreviewDialog::RenderWholeImage() {
  auto* pane = Item<platform::PaneWidget>(overviewId_);
  if (!pane) return;
  const int cw = pane->width(), ch = pane->height();
  CRkImage* image = Source();
  if (!image || image->width <= 0 || image->height <= 0 || cw <= 0 || ch <= 0) {
    pane->Clear();
    return;
  }
  // The whole picture at the overview's scale over black, the size of the
  // pane: what the renderer reads.
  scale_ = previews::OverviewScale(cw, ch, image->width, image->height);
  const PreviewBuffer scaled = previews::ScaledRecord(*image, scale_);
  PreviewBuffer source(cw, ch, 0);
  for (int y = 0; y < std::min(scaled.height, ch); ++y)
    std::copy_n(scaled.Pixel(0, y), static_cast<std::size_t>(std::min(scaled.width, cw)) * 3, source.Pixel(0, y));
  overviewPicture_ = ToQImage(source);
  pane->SetImage(overviewPicture_);
  // The unprocessed picture is already on screen, so a drag or an unchecked preview ends here and
  // leaves it.
  if (HasCapture() || !PreviewEnabled()) return;

  // Paints the unprocessed picture at once, because RenderPreview then runs inline before control
  // returns to the event loop.
  pane->repaint();
  platform::WaitCursor wait;
  EnableControls(false);
  BarProgress progress(Item<QProgressBar>(progressId_));
  PreviewBuffer out;
  const bool rendered = RenderPreview(source, out, progress);
  // Re-enabled whether or not the render succeeded.
  EnableControls(true);
  if (!rendered) return;
  // renderCount_ counts only renders whose result is shown.
  ++renderCount_;
  overviewPicture_ = ToQImage(out);
  pane->SetImage(overviewPicture_);
}

void PreviewDialog::Render() {
  if (detailId_ == 0) {
    RenderWholeImage();
    return;
  }
  auto* overview = Item<platform::PaneWidget>(overviewId_);
  auto* detail = Item<platform::PaneWidget>(detailId_);
  if (!overview || !detail) return;
  // The panes' surroundings take the dialog's own window colour from its palette.
  const COLORREF background = ToColorRef(palette().color(QPalette::Window));
  const int pw = overview->width(), ph = overview->height();
  const int dw = detail->width(), dh = detail->height();
  CRkImage* image = Source();
  if (!image || image->width <= 0 || image->height <= 0) {
    // Without a picture, both panes show only the background and the black frame.
    overview->SetImage(ToQImage(PanePicture(pw, ph, background, PreviewBuffer())));
    detail->SetImage(ToQImage(PanePicture(dw, dh, background, PreviewBuffer())));
    return;
  }
  const int w = image->width, h = image->height;

  // Overview: the whole picture at scale s with the red frame.
  scale_ = previews::OverviewScale(pw, ph, w, h);
  PreviewBuffer pane = PanePicture(pw, ph, background, previews::ScaledRecord(*image, scale_));
  // The red frame comes from the region's corner, the detail pane's size, the picture's size and
  // the same scale as the overview.
  previews::DrawOutline(pane, previews::RegionFrame(m_previewX, m_previewY, dw, dh, w, h, scale_), RGB(255, 0, 0));
  overviewPicture_ = ToQImage(pane);
  overview->SetImage(overviewPicture_);

  // Detail: the region at 1:1, unprocessed while a drag lasts.
  const previews::Rect r = previews::DetailRegion(m_previewX, m_previewY, dw, dh, w, h);
  const PreviewBuffer region =
      r.IsEmpty() ? PreviewBuffer() : previews::RecordPart(*image, r.left, r.top, r.right, r.bottom);
  detailPicture_ = ToQImage(PanePicture(dw, dh, background, region));
  detail->SetImage(detailPicture_);
  if (HasCapture() || !PreviewEnabled() || region.empty()) return;

  // The effect, with the controls as they stand.
  detail->repaint();
  platform::WaitCursor wait;
  EnableControls(false);
  BarProgress progress(Item<QProgressBar>(progressId_));
  PreviewBuffer out;
  const bool rendered = RenderPreview(region, out, progress);
  EnableControls(true);
  if (!rendered) return;
  ++renderCount_;
  detailPicture_ = ToQImage(PanePicture(dw, dh, background, out));
  detail->SetImage(detailPicture_);
}

void PreviewDialog::MoveRegionTo(QPoint point) {
  CRkImage* image = Source();
  if (!image) return;
  const QRect pane = OverviewRect();
  // The scale is recomputed from the overview's rectangle rather than read from scale_, and the
  // pointer is taken relative to the pane's top-left corner.
  const float s = previews::OverviewScale(pane.width(), pane.height(), image->width, image->height);
  const QRect detail = DetailRect();
  const previews::Corner c = previews::RegionCornerAt(point.x() - pane.left(), point.y() - pane.top(), s,
                                                      detail.width(), detail.height(), image->width, image->height);
  m_previewX = c.x;
  m_previewY = c.y;
}

void PreviewDialog::OnLButtonDown(QPoint point) {
  // A press alone does not move the region; the whole-image variant has none.
  if (detailId_ != 0 && OverviewRect().contains(point)) SetCapture();
}

void PreviewDialog::OnMouseMove(QPoint point) {
  // Moves count only during a capture, which only a press on the overview starts.
  if (!HasCapture()) return;
  MoveRegionTo(point);
  RequestRender();
}

void PreviewDialog::OnLButtonUp(QPoint point) {
  if (!HasCapture()) return;
  // Released first, so that the render that follows runs the renderer.
  ReleaseCapture();
  MoveRegionTo(point);
  RequestRender();
}
