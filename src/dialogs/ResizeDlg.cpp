/*
 * Resize dialog with two size edits, an interpolation list and an aspect check box. Each edit's
 * change handler records the edit's leading number. While the box is checked and a document image
 * exists, it also rewrites the other edit in the picture's proportions, and a flag keeps that
 * rewrite from echoing back. OK stays disabled after initialisation until an edit changes, and the
 * exchange validates both sizes to 1..30000.
 */
#include "dialogs/ResizeDlg.h"

#include <QCheckBox>
#include <QComboBox>

#include "dialogs/SizeEdits.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidthEdit = 1218;
constexpr int kHeightEdit = 1219;
constexpr int kKeepAspect = 1192;
constexpr int kInterpolation = 1214;

CRkImage* CurrentImage() { return g_pDocument ? g_pDocument->m_pImage : nullptr; }
}  // namespace

CResizeDlg::CResizeDlg(QWidget* parent) : Dialog(resources::kResizeTemplate, parent) {
  // The list data of the template, in this order.
  if (auto* list = Item<QComboBox>(kInterpolation)) {
    list->addItem(QString::fromUtf8("ニアレストネイバー法"));
    list->addItem(QString::fromUtf8("バイリニア法"));
  }
  Connect(kWidthEdit, platform::Notify::Change, [this] { OnChangeWidth(); });
  Connect(kHeightEdit, platform::Notify::Change, [this] { OnChangeHeight(); });
  Connect(1057, platform::Notify::Clicked, [this] { OnAdvice(); });
}

void CResizeDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Text(dx, kHeightEdit, m_height);
  platform::DDV_MinMaxInt(dx, m_height, 1, 30000);
  platform::DDX_Text(dx, kWidthEdit, m_width);
  platform::DDV_MinMaxInt(dx, m_width, 1, 30000);
  platform::DDX_CBIndex(dx, kInterpolation, m_interpolation);
}

bool CResizeDlg::OnInitDialog() {
  // The exchange writes the two sizes into their edits, whose handlers only
  // note the numbers while the check box is not known yet.
  Dialog::OnInitDialog();
  if (m_mode == 0) setWindowTitle("拡大・縮小");
  // Bilinear is preselected, overriding the index the exchange wrote.
  if (auto* list = Item<QComboBox>(kInterpolation)) list->setCurrentIndex(1);
  m_pKeepAspect = Item<QCheckBox>(kKeepAspect);
  SetCheck(kKeepAspect, 1);
  // The exchange's edit changes have already enabled OK; disabling it here makes OK wait for a
  // change by the user.
  EnableItem(platform::IDOK, false);
  m_updating = 0;
  return true;
}

void CResizeDlg::OnChangeWidth() {
  m_editWidth = size_edits::LeadingNumber(GetItemText(kWidthEdit));
  const CRkImage* image = CurrentImage();
  if (m_updating == 0 && m_pKeepAspect && m_pKeepAspect->isChecked() && image) {
    // The flag stops the height edit's handler, which the write below fires, from rewriting this
    // width in turn.
    m_updating = 1;
    SetItemText(kHeightEdit, size_edits::MirroredSide(m_editWidth, image->height, image->width));
    m_updating = 0;
  }
  // Any change enables OK, whether or not mirroring ran.
  EnableItem(platform::IDOK, true);
}

void CResizeDlg::OnChangeHeight() {
  m_editHeight = size_edits::LeadingNumber(GetItemText(kHeightEdit));
  const CRkImage* image = CurrentImage();
  if (m_updating == 0 && m_pKeepAspect && m_pKeepAspect->isChecked() && image) {
    m_updating = 1;
    SetItemText(kWidthEdit, size_edits::MirroredSide(m_editHeight, image->width, image->height));
    m_updating = 0;
  }
  EnableItem(platform::IDOK, true);
}

void CResizeDlg::OnAdvice() {
  platform::MessageBox(
      "「補間アルゴリズム」は「バイリニア法」と「ニアレストネイバー法」の２種類から選択できます。\n"
      "「バイリニア法」では元画像の色を平均して拡大縮小後の画像の色を決めます。\n"
      "「ニアレストネイバー法」では拡大縮小後の画像の色は元画像に使われている色の中から選ばれます。\n\n"
      "一般的には「バイリニア法」の方が綺麗に拡大縮小できますが、元画像の色をそのまま使う必要がある場合は"
      "「ニアレストネイバー法」を選択してください。",
      platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
