#include "dialogs/FillColorDlg.h"

#include <QImage>

#include "document/LumarcDoc.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "resources/DocumentTemplates.h"

using platform::DataExchange;

namespace {
constexpr int kSwatch = 1058;
}

CFillColorDlg::CFillColorDlg(QWidget* parent) : Dialog(resources::kFillColorTemplate, parent) {
  Connect(1057, platform::Notify::Clicked, [this] { OnColorButton(); });
}

void CFillColorDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Text(dx, 1055, m_width);
  platform::DDV_MinMaxInt(dx, m_width, 1, 30000);
  platform::DDX_Text(dx, 1056, m_height);
  platform::DDV_MinMaxInt(dx, m_height, 1, 30000);
}

bool CFillColorDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  m_color = static_cast<COLORREF>(platform::GetProfileInt("color", "NewSolid", 0x0000FF));
  const bool sizeEditable = g_pDocument && g_pDocument->m_fillDlgNewImage != 0;
  EnableItem(1055, sizeEditable);
  EnableItem(1056, sizeEditable);
  RequestRender();
  return true;
}

void CFillColorDlg::OnColorButton() {
  // The colour is read again, white when none is stored, and the colour
  // dialog starts from it; a cancelled choice keeps what was read.
  m_color = static_cast<COLORREF>(platform::GetProfileInt("color", "NewSolid", 0xFFFFFF));
  if (auto chosen = platform::ChooseColor(m_color)) {
    m_color = *chosen;
    platform::WriteProfileInt("color", "NewSolid", static_cast<int>(m_color));
  }
  // The swatch shows the colour the command will take.
  RequestRender();
}

void CFillColorDlg::Render() {
  QWidget* swatch = GetDlgItem(kSwatch);
  if (!swatch) return;
  const QRect r = swatch->geometry();
  if (r.height() <= 0) return;
  // Every pixel of the swatch takes the colour.
  swatch->setStyleSheet(QString("border: none; background-color: rgb(%1,%2,%3);")
                            .arg(GetRValue(m_color))
                            .arg(GetGValue(m_color))
                            .arg(GetBValue(m_color)));
}
