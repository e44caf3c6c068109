#include "dialogs/CompositeSelectDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "dialogs/renderers/PreviewBuffer.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kHistory = 1199;
constexpr int kPicture = 1064;
constexpr char kSizeDiffers[] = "現在の画像とサイズが異なるため選択できません。";
constexpr char kCannotOpen[] = "ファイルを開けませんでした。";

CRkImage* CurrentImage() { return g_pDocument ? g_pDocument->m_pImage : nullptr; }

}  // namespace

CCompositeSelectDlg::CCompositeSelectDlg(QWidget* parent) : Dialog(resources::kCompositeSelectTemplate, parent) {
  Connect(kHistory, platform::Notify::SelChange, [this] { OnSelchangeHistory(); });
}

bool CCompositeSelectDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  auto* list = Item<QListWidget>(kHistory);
  {
    // Copying the lines selects no line for the handler to answer.
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; g_pMainFrame && i < g_pMainFrame->GetListCount(); ++i) {
      list->insertItem(i, QString::fromStdString(g_pMainFrame->GetListItemText(i)));
      if (g_pMainFrame->IsListItemSelected(i)) {
        list->setCurrentRow(i);
        m_selected = m_current = i;
      }
    }
  }
  EnableItem(platform::IDOK, false);
  // The pane shows the line the dialog opens on, when it fits.
  if (m_selected >= 0 && !LoadStep(m_selected, false)) m_selected = -1;
  RequestRender();
  return true;
}

bool CCompositeSelectDlg::LoadStep(int i, bool report) {
  CRkImage* image = CurrentImage();
  if (!image || !g_pDocument) return false;
  const std::string file = g_pDocument->GetHistoryFileName(i);
  // The height is read only when the width fits.
  const int w = CRkImage::ReadRawWidth(file);
  if (w < 0) {
    if (report) platform::MessageBox(kCannotOpen);
    return false;
  }
  if (w != image->width || CRkImage::ReadRawHeight(file) != image->height) {
    if (report) platform::MessageBox(kSizeDiffers);
    return false;
  }
  // The reader takes the file only when it is whole and keeps the size then.
  if (!image->LoadBackgroundRaw(file)) {
    if (report) platform::MessageBox(kCannotOpen);
    return false;
  }
  return true;
}

void CCompositeSelectDlg::OnSelchangeHistory() {
  auto* list = Item<platform::ListBoxCtrl>(kHistory);
  const int i = list->CurSel();
  if (i < 0 || i == m_selected) {
    EnableItem(platform::IDOK, m_selected >= 0 && m_selected != m_current);
    return;
  }
  if (LoadStep(i, true)) {
    m_selected = i;
    EnableItem(platform::IDOK, m_selected != m_current);
    RequestRender();
    return;
  }
  // Refused: the selection goes back to the step chosen before.
  const QSignalBlocker block(list);
  list->setCurrentRow(m_selected);
}

void CCompositeSelectDlg::Render() {
  auto* pane = Item<platform::PaneWidget>(kPicture);
  if (!pane) return;
  const int pw = pane->width(), ph = pane->height();
  previews::PreviewBuffer buffer(pw, ph, 0);
  // The dialog's background inside the pane's black frame.
  const QColor back = palette().color(QPalette::Window);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) buffer.Set(x, y, RGB(back.red(), back.green(), back.blue()));
  previews::DrawOutline(buffer, previews::Rect{0, 0, pw - 1, ph - 1}, RGB(0, 0, 0));
  CRkImage* image = CurrentImage();
  if (m_selected >= 0 && image && !image->IsBackgroundEmpty() && image->width > 0 && image->height > 0) {
    // The chosen step scaled by the overview's scale at the pane's corner.
    const float s = previews::OverviewScale(pw, ph, image->width, image->height);
    previews::BufferDC dc(buffer);
    image->DrawBackground(&dc, s);
  }
  picture_ = QImage(buffer.pixels.data(), buffer.width, buffer.height, static_cast<qsizetype>(buffer.Stride()),
                    QImage::Format_BGR888)
                 .copy();
  pane->SetImage(picture_);
}
