#include "dialogs/SmoothReduceDlg.h"

#include <QCheckBox>
#include <algorithm>

#include "dialogs/SizeEdits.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidthEdit = 1218;
constexpr int kHeightEdit = 1219;
constexpr int kKeepAspect = 1192;
constexpr int kIgnoreColor = 1222;
constexpr int kSwatch = 1221;
}  // namespace

CSmoothReduceDlg::CSmoothReduceDlg(QWidget* parent)
    : PreviewDialog(resources::kSmoothReduceTemplate, 1064, 1063, parent) {
  Connect(kWidthEdit, platform::Notify::Change, [this] { OnChangeWidth(); });
  Connect(kHeightEdit, platform::Notify::Change, [this] { OnChangeHeight(); });
  Connect(1057, platform::Notify::Clicked, [this] { OnAdvice(); });
}

void CSmoothReduceDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Text(dx, kHeightEdit, m_height);
  platform::DDV_MinMaxInt(dx, m_height, 1, 30000);
  platform::DDX_Text(dx, kWidthEdit, m_width);
  platform::DDV_MinMaxInt(dx, m_width, 1, 30000);
}

bool CSmoothReduceDlg::OnInitDialog() {
  // The exchange writes the two sizes into their edits, whose handlers only
  // note the numbers while the check boxes are not known yet.
  PreviewDialog::OnInitDialog();
  m_ignoredColor = RGB(255, 255, 255);
  m_dragging = 0;
  m_picking = 0;
  m_pIgnoreColor = Item<QCheckBox>(kIgnoreColor);
  SetCheck(kIgnoreColor, 0);
  m_pKeepAspect = Item<QCheckBox>(kKeepAspect);
  SetCheck(kKeepAspect, 1);
  EnableItem(platform::IDOK, false);
  m_updating = 0;
  m_previewY = m_previewX = 0;
  return true;
}

void CSmoothReduceDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The edits offer OK from the number their first nine characters spell;
  // the exchange reads the whole text. A size that is not smaller than the
  // picture would fill the picture with the ignored colour: refused here as
  // the exchange refuses a number out of its range.
  if (const CRkImage* image = Source()) {
    if (m_height >= image->height || m_width >= image->width) {
      const bool height = m_height >= image->height;
      const int limit = (height ? image->height : image->width) - 1;
      platform::MessageBox("1 から " + std::to_string(limit) + " までの整数を入力してください。");
      if (QWidget* edit = GetDlgItem(height ? kHeightEdit : kWidthEdit)) edit->setFocus();
      return;
    }
  }
  done(platform::IDOK);
}

void CSmoothReduceDlg::OnChangeWidth() {
  m_editWidth = size_edits::LeadingNumber(GetItemText(kWidthEdit));
  const CRkImage* image = Source();
  if (!m_pKeepAspect || !image) return;
  if (m_updating == 0 && m_pKeepAspect->isChecked()) {
    m_updating = 1;
    SetItemText(kHeightEdit, size_edits::MirroredSide(m_editWidth, image->height, image->width));
    m_updating = 0;
  }
  UpdateOk();
}

void CSmoothReduceDlg::OnChangeHeight() {
  m_editHeight = size_edits::LeadingNumber(GetItemText(kHeightEdit));
  const CRkImage* image = Source();
  if (!m_pKeepAspect || !image) return;
  if (m_updating == 0 && m_pKeepAspect->isChecked()) {
    m_updating = 1;
    SetItemText(kWidthEdit, size_edits::MirroredSide(m_editHeight, image->width, image->height));
    m_updating = 0;
  }
  UpdateOk();
}

void CSmoothReduceDlg::UpdateOk() {
  const CRkImage* image = Source();
  EnableItem(platform::IDOK, image && m_editWidth < image->width && m_editHeight < image->height);
}

bool CSmoothReduceDlg::RenderPreview(const previews::PreviewBuffer&, previews::PreviewBuffer&,
                                     previews::PreviewProgress&) {
  // The region is shown as it is.
  return false;
}

void CSmoothReduceDlg::Render() {
  PreviewDialog::Render();
  if (auto* swatch = Item<platform::PaneWidget>(kSwatch)) {
    QImage fill(swatch->size(), QImage::Format_RGB32);
    fill.fill(QColor(GetRValue(m_ignoredColor), GetGValue(m_ignoredColor), GetBValue(m_ignoredColor)));
    swatch->SetImage(fill);
  }
}

void CSmoothReduceDlg::OnLButtonDown(QPoint point) {
  // The picture's part of the detail pane: the region, at the pane's corner.
  const QRect detail = DetailRect();
  const CRkImage* image = Source();
  const int w = image ? std::min(detail.width(), image->width) : 0;
  const int h = image ? std::min(detail.height(), image->height) : 0;
  m_picking = QRect(detail.topLeft(), QSize(w, h)).contains(point) ? 1 : 0;
  if (OverviewRect().contains(point)) {
    m_dragging = 1;
    SetCapture();
  } else {
    m_dragging = 0;
  }
}

void CSmoothReduceDlg::OnMouseMove(QPoint point) { PreviewDialog::OnMouseMove(point); }

void CSmoothReduceDlg::OnLButtonUp(QPoint point) {
  if (!HasCapture() && m_picking != 1) return;
  if (m_dragging == 1 && m_picking == 0) {
    // Releases the capture and moves the region.
    PreviewDialog::OnLButtonUp(point);
  } else {
    ReleaseCapture();
    if (m_picking == 1 && m_dragging == 0 && IsChecked(kIgnoreColor)) {
      const QRect detail = DetailRect();
      const QImage& shown = DetailPicture();
      const QPoint at = point - detail.topLeft();
      if (detail.contains(point) && shown.valid(at)) {
        const QRgb c = shown.pixel(at);
        m_ignoredColor = RGB(qRed(c), qGreen(c), qBlue(c));
      }
    }
  }
  // The swatch shows the colour.
  RequestRender();
}

void CSmoothReduceDlg::OnAdvice() {
  platform::MessageBox(
      "「綺麗に縮小」は縮小画像の各ピクセルの色を決定するのに、元画像のピクセルの色をぼかします。\n"
      "「無視する色」に設定された色はぼかす対象になりません。\n"
      "そのため「無視する色」の周囲は縮小後もシャープさが保たれます。\n\n"
      "「無視する色」の設定は「指定色を無視する」をチェックした状態で、左上の画像内をクリックすることでできます。",
      platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
