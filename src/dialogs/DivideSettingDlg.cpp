/*
 * Runs the mosaic divide dialog. Typing a tile count or drawing the long-side slider recomputes
 * the sheet layout from the grid and cell members as they stand, writes the result fields and
 * enables OK only for a layout that can be rendered. Render draws the picture scaled into the
 * preview pane with red sheet borders, using the counts Recompute last accepted. OnInitDialog
 * restores the slider position from the profile, and OnOK saves it together with the tile counts
 * before closing.
 */
#include "dialogs/DivideSettingDlg.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "image/RkImage.h"
#include "mosaic/SheetLayout.h"
#include "mosaic/TileNames.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PainterDC.h"
#include "platform/ui/Profile.h"
#include "resources/PosterTemplates.h"

using platform::DataExchange;

namespace {

constexpr int kTilesAcross = 1281, kTilesDown = 1282;
constexpr int kSheetsAcross = 1279, kSheetsDown = 1280;
constexpr int kTileWidth = 1285, kTileHeight = 1286;
constexpr int kSheetWidth = 1283, kSheetHeight = 1284;
constexpr int kSlider = 1066, kLongSide = 1287, kPaperHint = 1288, kPreview = 1293;
constexpr int kFieldChars = 9;

constexpr const char* kInvalidCounts =
    "入力値が不正です。フォトモザイク分割数は1以上フォトモザイクのコマ数以下としてください。";

}  // namespace

CDivideSettingDlg::CDivideSettingDlg(QWidget* parent) : Dialog(resources::kDivideSettingTemplate, parent) {
  Connect(kTilesAcross, platform::Notify::Change, [this] { Recompute(); });
  Connect(kTilesDown, platform::Notify::Change, [this] { Recompute(); });
  Connect(kSlider, platform::Notify::SliderDraw, [this] { OnSliderDraw(); });
}

void CDivideSettingDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Text(dx, 1273, m_pictureWidth);
  platform::DDX_Text(dx, 1274, m_pictureHeight);
  platform::DDX_Text(dx, 1275, m_cellWidth);
  platform::DDX_Text(dx, 1276, m_cellHeight);
  platform::DDX_Text(dx, 1277, m_columns);
  platform::DDX_Text(dx, 1278, m_rows);
  platform::DDX_Text(dx, kTilesAcross, m_koma_su_width);
  platform::DDX_Text(dx, kTilesDown, m_koma_su_length);
  platform::DDX_Text(dx, kSheetsAcross, m_sheetsAcross);
  platform::DDX_Text(dx, kSheetsDown, m_sheetsDown);
  platform::DDX_Text(dx, kSheetWidth, m_sheetWidth);
  platform::DDX_Text(dx, kSheetHeight, m_sheetHeight);
  platform::DDX_Text(dx, kTileHeight, m_tileHeight);
  platform::DDX_Text(dx, kTileWidth, m_tileWidth);
}

bool CDivideSettingDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetSliderRange(kSlider, 3, 10);
  // With nothing saved, the slider opens at 7, which is a long side of 7000.
  SetSliderPos(kSlider, platform::GetProfileInt("divide", "m_slider1", 7));
  return true;
}

void CDivideSettingDlg::Recompute() {
  // 1. The tiles per sheet as typed.
  const int ta = mosaic::LeadingInt(GetItemText(kTilesAcross), kFieldChars);
  const int td = mosaic::LeadingInt(GetItemText(kTilesDown), kFieldChars);
  // 2.-4. The sheet counts, then the sizes for the slider's long side.
  const int longSide = GetSliderPos(kSlider) * 1000;
  mosaic::SheetLayout layout;
  const mosaic::LayoutStatus status =
      mosaic::ComputeSheetLayout(m_columns, m_rows, m_cellWidth, m_cellHeight, ta, td, longSide, layout);
  // With no tiles, OK is turned off and every field and member is left as it was.
  if (status == mosaic::LayoutStatus::kNoTiles) {
    EnableItem(platform::IDOK, false);
    return;
  }
  if (status == mosaic::LayoutStatus::kCountOutOfRange) {
    platform::MessageBox(kInvalidCounts);
    // The fields keep the last layout, which no longer matches the input:
    // OK stays off until the input gives a layout again.
    EnableItem(platform::IDOK, false);
    return;
  }
  // 5. The fields, then the members of a layout that can be rendered.
  SetItemText(kSheetsAcross, std::to_string(layout.sheetsAcross));
  SetItemText(kSheetsDown, std::to_string(layout.sheetsDown));
  SetItemText(kTileWidth, std::to_string(layout.tileWidth));
  SetItemText(kTileHeight, std::to_string(layout.tileHeight));
  SetItemText(kSheetWidth, std::to_string(layout.sheetWidth));
  SetItemText(kSheetHeight, std::to_string(layout.sheetHeight));
  // The fields show the too-small layout, but the members keep the last layout that passed.
  if (status == mosaic::LayoutStatus::kTooSmall) {
    // Tiles of no pixels would make empty sheets.
    EnableItem(platform::IDOK, false);
    return;
  }
  // The members change only here, so Render and OnOK use the last accepted layout, not whatever is
  // typed at the moment.
  m_sheetsAcross = layout.sheetsAcross;
  m_sheetsDown = layout.sheetsDown;
  m_koma_su_width = ta;
  m_koma_su_length = td;
  // 6. Redraw the preview.
  RequestRender();
  EnableItem(platform::IDOK, true);
}

void CDivideSettingDlg::OnSliderDraw() {
  const int longSide = GetSliderPos(kSlider) * 1000;
  SetItemText(kLongSide, std::to_string(longSide));
  Recompute();
  const std::string hint = mosaic::PaperHint(longSide);
  // When PaperHint gives nothing for this long side, the hint field keeps its previous text.
  if (!hint.empty()) SetItemText(kPaperHint, hint);
}

void CDivideSettingDlg::OnOK() {
  platform::WriteProfileInt("divide", "m_koma_su_width", m_koma_su_width);
  platform::WriteProfileInt("divide", "m_koma_su_length", m_koma_su_length);
  // The slider position is saved rather than the long side, matching what OnInitDialog reads back.
  platform::WriteProfileInt("divide", "m_slider1", GetSliderPos(kSlider));
  Dialog::OnOK();
}

void CDivideSettingDlg::Render() {
  auto* pane = Item<platform::PaneWidget>(kPreview);
  if (!pane) return;
  const int w = m_pPicture ? m_pPicture->width : 0;
  const int h = m_pPicture ? m_pPicture->height : 0;
  // With no picture or no grid there is nothing to scale or divide, so the pane is cleared.
  if (w <= 0 || h <= 0 || m_columns <= 0 || m_rows <= 0) {
    pane->Clear();
    return;
  }
  // 1. The scale that fits the picture into the pane.
  const QSize frame = pane->size();
  // The smaller ratio keeps the whole picture visible: a 400x300 picture in a 200x200 pane gives
  // min(0.5, 0.667) = 0.5.
  const double s = std::min(static_cast<double>(frame.width()) / w, static_cast<double>(frame.height()) / h);
  QImage image(frame, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // 2. The picture at the pane's top left.
  platform::PainterDC dc(painter);
  m_pPicture->DrawRecord(&dc, static_cast<float>(s));
  // 3. The sheet borders, 2 pixels of red.
  painter.setPen(QPen(QColor(255, 0, 0), 2));
  // w / m_columns is an integer division before scaling. For example, w 1000 with 3 columns and s
  // 0.5 gives 333 × 0.5 = 166.5 pixels per cell.
  const double cellW = (w / m_columns) * s;
  const double cellH = (h / m_rows) * s;
  const int right = static_cast<int>(w * s);
  const int bottom = static_cast<int>(h * s);
  for (int i = 0; i <= m_sheetsDown; ++i) {
    // Border i lies i sheets of m_koma_su_length cells down. For example, with h 300, 10 rows and
    // s 0.5, cellH is 15; a tile length of 4 with 3 sheets gives y 0, 60, 120 and 180, and 180
    // lies past the bottom at 150, so it is skipped.
    const int y = static_cast<int>(m_koma_su_length * i * cellH);
    if (y <= bottom) painter.drawLine(0, y, right, y);
  }
  for (int i = 0; i <= m_sheetsAcross; ++i) {
    const int x = static_cast<int>(m_koma_su_width * i * cellW);
    if (x <= right) painter.drawLine(x, 0, x, bottom);
  }
  painter.end();
  // The image is rebuilt at the pane's size on each call, and any part not covered by the picture
  // stays transparent.
  pane->SetImage(image);
}
