/*
 * Runs the add-noise dialog: the constructor wires the colour button, the re-rendering radios and
 * the two spin-and-edit pairs, and OnInitDialog then narrows the spins' ranges and sets their
 * starting positions. The noise colour is kept in the profile under "color"/"Noise". Render draws
 * the colour swatch before the base class runs the preview. The preview reads the spin positions,
 * while the data exchange reads and range-checks the edits' text.
 */
#include "dialogs/AddNoiseDlg.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cstdlib>
#include <string>

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kSizeEdit = 1055;
constexpr int kRoughnessEdit = 1056;
constexpr int kSizeSpin = 1189;
constexpr int kRoughnessSpin = 1191;
constexpr int kSwatch = 1048;
constexpr int kUniform = 1059;
constexpr COLORREF kWhite = 0xFFFFFF;

// The integer of an edit's text, as the data exchange reads it.
bool ParseNumber(const std::string& text, int& out) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

CAddNoiseDlg::CAddNoiseDlg(QWidget* parent) : PreviewDialog(resources::kAddNoiseTemplate, 1064, 1063, parent) {
  Connect(1057, platform::Notify::Clicked, [this] { OnColorButton(); });
  RenderOnClick(1072);
  RenderOnClick(kUniform);
  RenderOnClick(1060);
  PairWithEdit(kSizeSpin, kSizeEdit);
  PairWithEdit(kRoughnessSpin, kRoughnessEdit);
}

void CAddNoiseDlg::PairWithEdit(int spinId, int editId) {
  auto* spin = Item<QSpinBox>(spinId);
  if (!spin) return;
  // Only the arrows show: the number is the edit's.
  if (auto* text = spin->findChild<QLineEdit*>()) text->setVisible(false);
  // A wide range here lets the pair sync before OnInitDialog narrows it.
  spin->setRange(-2147483647, 2147483647);
  // The text is written only when it differs, so a matching edit raises no further change notice.
  Connect(spinId, platform::Notify::Change, [this, spinId, editId] {
    const std::string text = std::to_string(SpinPos(spinId));
    if (GetItemText(editId) != text) SetItemText(editId, text);
  });
  Connect(editId, platform::Notify::Change, [this, spinId, editId] {
    auto* s = Item<QSpinBox>(spinId);
    int v = 0;
    // Unparsable or out-of-range text leaves the spin where it was.
    if (!s || !ParseNumber(GetItemText(editId), v) || v < s->minimum() || v > s->maximum()) return;
    // Without the blocker, typing "007" would set the spin to 7, and the spin's change handler
    // would then rewrite the edit to "7" while the user is still typing.
    const QSignalBlocker block(s);
    s->setValue(v);
  });
}

int CAddNoiseDlg::SpinPos(int spinId) const {
  const auto* s = Item<QSpinBox>(spinId);
  return s ? s->value() : 0;
}

void CAddNoiseDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Text(dx, kSizeEdit, m_size);
  // The OK step fails when the size is outside 1..10 or the roughness is outside 10..10000.
  platform::DDV_MinMaxInt(dx, m_size, 1, 10);
  platform::DDX_Text(dx, kRoughnessEdit, m_roughness);
  platform::DDV_MinMaxInt(dx, m_roughness, 10, 10000);
  // m_noiseType is the index of the checked radio in the group that starts at kUniform.
  platform::DDX_Radio(dx, kUniform, m_noiseType);
}

// Keeps the packed colour and its three channel bytes in step.
void CAddNoiseDlg::SetColor(COLORREF color) {
  m_color = color;
  m_red = GetRValue(color);
  m_green = GetGValue(color);
  m_blue = GetBValue(color);
}

bool CAddNoiseDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Without a stored colour, the dialog starts with white.
  SetColor(static_cast<COLORREF>(platform::GetProfileInt("color", "Noise", static_cast<int>(kWhite))));
  // The ranges before the positions; the roughness opens at 100.
  if (auto* s = Item<QSpinBox>(kSizeSpin)) s->setRange(1, 10);
  if (auto* s = Item<QSpinBox>(kRoughnessSpin)) {
    s->setRange(10, 10000);
    s->setValue(100);
  }
  SetCheck(kUniform, 1);
  SetCheck(1060, 0);
  return true;
}

void CAddNoiseDlg::OnColorButton() {
  // The colour is reloaded from the profile first, so a cancelled choice leaves the stored colour
  // in m_color.
  SetColor(static_cast<COLORREF>(platform::GetProfileInt("color", "Noise", static_cast<int>(kWhite))));
  const auto chosen = platform::ChooseColor(m_color);
  if (!chosen) return;
  SetColor(*chosen);
  // The chosen colour is saved and the preview redrawn with it.
  platform::WriteProfileInt("color", "Noise", static_cast<int>(m_color));
  RequestRender();
}

void CAddNoiseDlg::Render() {
  // The swatch: the colour inside the pane's black frame.
  if (auto* swatch = Item<platform::PaneWidget>(kSwatch)) {
    QImage picture(swatch->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QRgb inside = qRgb(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
    // The loops skip the outermost pixel on every side, leaving a 1-pixel black frame; a pane 2
    // pixels wide or tall shows only black.
    for (int y = 1; y < picture.height() - 1; ++y)
      for (int x = 1; x < picture.width() - 1; ++x) picture.setPixel(x, y, inside);
    swatch->SetImage(picture);
  }
  PreviewDialog::Render();
}

bool CAddNoiseDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                 previews::PreviewProgress&) {
  out = previews::NoiseDots(region, m_color, IsChecked(kUniform) != 0, SpinPos(kSizeSpin), SpinPos(kRoughnessSpin));
  return true;
}
