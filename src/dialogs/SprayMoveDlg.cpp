#include "dialogs/SprayMoveDlg.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "dialogs/renderers/MoveSprayRenderer.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kPane = 1064;
constexpr int kSlider = 1066;
constexpr int kEdit = 1055;
constexpr int kRadiusLabel = 1213;
constexpr int kList = 1214;
constexpr int kDirectionLabel = 1215;
constexpr int kMargin = 10;

const char* const kDirections[] = {"右から左へ", "左から右へ",     "上から下へ",
                                   "下から上へ", "中心から周辺へ", "指定ポイントから周辺へ"};

}  // namespace

CSprayMoveDlg::CSprayMoveDlg(QWidget* parent) : PreviewDialog(resources::kSprayMoveTemplate, WholeImage{}, parent) {
  // The list's items in template order, unsorted: the index is the
  // direction. Filled before the selection handler exists.
  if (auto* list = Item<QComboBox>(kList))
    for (const char* item : kDirections) list->addItem(QString::fromUtf8(item));
  Connect(kList, platform::Notify::SelChange, [this] {
    if (auto* list = Item<QComboBox>(kList)) m_direction = list->currentIndex();
    ShowPrompt();
    RequestRender();
  });
  EchoSlider(kSlider, kEdit);
  RenderOnRelease(kSlider);
  if (QWidget* pane = GetDlgItem(kPane)) {
    // Black on white in the pane's lower-left corner, as text drawn with a
    // device context's defaults would be.
    prompt_ = new QLabel(QString::fromUtf8("画像をクリックして中心を指定してください。"), pane);
    prompt_->setAutoFillBackground(true);
    QPalette palette = prompt_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    prompt_->setPalette(palette);
    prompt_->setAttribute(Qt::WA_TransparentForMouseEvents);
    prompt_->hide();
  }
}

bool CSprayMoveDlg::PromptShown() const { return prompt_ && !prompt_->isHidden(); }

void CSprayMoveDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kSlider, m_radius); }

bool CSprayMoveDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  m_centerX = m_centerY = 0;
  SetSliderRange(kSlider, 2, 300);
  SetSliderPos(kSlider, 10);
  if (auto* list = Item<QComboBox>(kList)) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(0);
  }
  m_direction = 0;
  LayOut();
  ShowPrompt();
  m_cache = previews::PreviewBuffer();
  return true;
}

CSprayMoveDlg::Row CSprayMoveDlg::BottomRow(int clientWidth, int listWidth, int sliderWidth, int editWidth,
                                            int buttonWidth) {
  // The original's places, from a client area 150 pixels narrower than the
  // screen: OK and Cancel 220 and 120 from the right edge, the radius label
  // 580, its slider 550 with the echo 15 right of it, the list ending 610
  // from the right edge with its label 40 left of it.
  Row r;
  r.ok = clientWidth - 220;
  r.cancel = clientWidth - 120;
  r.radiusLabel = clientWidth - 580;
  r.slider = clientWidth - 550;
  r.sliderWidth = sliderWidth;
  r.edit = r.slider + sliderWidth + 15;
  r.list = clientWidth - 610 - listWidth;
  r.directionLabel = r.list - 40;
  if (r.directionLabel >= kMargin) return r;
  // Too narrow for those places (they would fall off the left edge): the
  // row from the left margin with the same gaps, Cancel at the right
  // margin, the slider narrowed so that its echo ends 15 before OK.
  r.directionLabel = kMargin;
  r.list = r.directionLabel + 40;
  r.radiusLabel = r.list + listWidth + 30;
  r.slider = r.radiusLabel + 30;
  r.cancel = clientWidth - kMargin - buttonWidth;
  r.ok = r.cancel - 100;
  r.sliderWidth = std::max(60, std::min(sliderWidth, r.ok - 15 - editWidth - 15 - r.slider));
  r.edit = r.slider + r.sliderWidth + 15;
  return r;
}

void CSprayMoveDlg::LayOut() {
  // The screen's free area stands for the desktop: the dialog 75 pixels in
  // from the left and 30 down, 150 narrower and 60 lower, its client area
  // what the original's window left inside its caption and frame.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int cw = desk.width() - 150, ch = desk.height() - 90;
  setFixedSize(cw, ch);
  move(desk.left() + 75, desk.top() + 30);

  // The controls in one row 40 pixels above the bottom.
  QWidget* slider = GetDlgItem(kSlider);
  QWidget* edit = GetDlgItem(kEdit);
  QWidget* ok = GetDlgItem(platform::IDOK);
  QWidget* cancel = GetDlgItem(platform::IDCANCEL);
  QWidget* list = GetDlgItem(kList);
  QWidget* radiusLabel = GetDlgItem(kRadiusLabel);
  QWidget* directionLabel = GetDlgItem(kDirectionLabel);
  if (!slider || !edit || !ok || !cancel || !list || !radiusLabel || !directionLabel) return;
  // The template's list height is that of its opened list; closed it is one
  // line, and as wide as its longest item needs in this font.
  list->resize(std::max(list->width(), list->sizeHint().width()), list->sizeHint().height());
  const Row r = BottomRow(cw, list->width(), slider->width(), edit->width(), ok->width());
  const int y = ch - 40;
  auto place = [y](QWidget* w, int x, int height) { w->move(x, y + (height - w->height()) / 2); };
  const int h = slider->height();
  slider->resize(r.sliderWidth, slider->height());
  place(slider, r.slider, h);
  place(edit, r.edit, h);
  place(ok, r.ok, h);
  place(cancel, r.cancel, h);
  place(list, r.list, h);
  // Labels centred on the row, not hung from its top.
  place(radiusLabel, r.radiusLabel, h);
  place(directionLabel, r.directionLabel, h);

  // The pane at the template's corner, 36 pixels narrower than the client
  // area and 70 lower; then the picture's size at the largest scale not
  // above 1 that fits in it.
  QWidget* pane = GetDlgItem(kPane);
  CRkImage* image = Source();
  if (!pane) return;
  const QPoint corner = pane->pos();
  const int pw = std::max(cw - 36, 1);
  const int ph = std::max(ch - 70, 1);
  QSize size(pw, ph);
  if (image && image->width > 0 && image->height > 0) {
    const double s = previews::MoveSprayScale(pw, ph, image->width, image->height);
    size =
        s < 1 ? QSize(TruncToInt(image->width * s), TruncToInt(image->height * s)) : QSize(image->width, image->height);
  }
  pane->setGeometry(QRect(corner, size.expandedTo(QSize(1, 1))));
}

void CSprayMoveDlg::ShowPrompt() {
  if (!prompt_) return;
  const QWidget* pane = GetDlgItem(kPane);
  prompt_->adjustSize();
  if (pane) prompt_->move(2, pane->height() - 20);
  prompt_->setVisible(m_direction == 5);
}

bool CSprayMoveDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                                  previews::PreviewProgress&) {
  CRkImage* image = Source();
  if (!image) return false;
  // Read from the pane once; the pane never changes size.
  if (m_cache.empty()) m_cache = previews::MoveSprayCache(pane);
  const double s = previews::MoveSprayScale(pane.width, pane.height, image->width, image->height);
  const int c = TruncToInt(s * GetSliderPos(kSlider));
  out = previews::PreviewMove(m_cache, m_direction, TruncToInt(m_centerX * s), TruncToInt(m_centerY * s), c);
  return true;
}

void CSprayMoveDlg::OnLButtonDown(QPoint point) {
  if (m_direction == 5 && OverviewRect().contains(point)) SetCapture();
}

void CSprayMoveDlg::OnMouseMove(QPoint) {
  // The picture without the effect while the button is held.
  if (m_direction == 5 && HasCapture()) RequestRender();
}

void CSprayMoveDlg::OnLButtonUp(QPoint point) {
  if (m_direction != 5 || !HasCapture()) return;
  ReleaseCapture();
  CRkImage* image = Source();
  if (image) {
    const QRect pane = OverviewRect();
    const double s = previews::OverviewScale(pane.width(), pane.height(), image->width, image->height);
    // Not clamped: a release outside the picture gives a centre outside it.
    m_centerX = TruncToInt((point.x() - pane.left()) / s);
    m_centerY = image->height - TruncToInt((point.y() - pane.top()) / s);
  }
  RequestRender();
}
