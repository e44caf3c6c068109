#include "dialogs/CustomFilterDlg.h"

#include <QLineEdit>
#include <cctype>
#include <climits>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kWeight = 1182;
constexpr int kCentre = 60;

int CoefId(int n) { return resources::CustomFilterCoefficientId(n); }

// The text as the C library's decimal conversion reads it: blanks, a sign,
// the digits up to the first other character; 0 without digits. Values
// beyond the int range stay at its ends.
int LeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  return static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}

}  // namespace

CCustomFilterDlg::CCustomFilterDlg(QWidget* parent)
    : PreviewDialog(resources::kCustomFilterTemplate, 1177, 1178, parent) {
  m_coef[kCentre] = 1;
  for (int n = 0; n < 121; ++n) {
    RenderOnChange(CoefId(n));
    // The centre row and column stand out from the others.
    if (n / 11 == 5 || n % 11 == 5)
      if (QWidget* edit = GetDlgItem(CoefId(n))) edit->setStyleSheet("QLineEdit { border: 2px outset #a0a0a0; }");
  }
  RenderOnChange(kWeight);
  Connect(1183, platform::Notify::Clicked, [this] { OnReset(); });
  UsePreviewCheck(1192, PreviewCheck::kRenders);
  UseProgressBar(1186);
}

void CCustomFilterDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Text(dx, kWeight, m_weight);
  platform::DDV_MinMaxInt(dx, m_weight, 1, 3200);
  for (int n = 0; n < 121; ++n) platform::DDX_Text(dx, CoefId(n), m_coef[n]);
  for (int n = 0; n < 121; ++n) {
    // The focus goes to the edit whose value is refused.
    dx.lastId = CoefId(n);
    platform::DDV_MinMaxInt(dx, m_coef[n], -255, 255);
  }
}

bool CCustomFilterDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetCheck(1192, 1);
  return true;
}

void CCustomFilterDlg::OnReset() {
  for (int n = 0; n < 121; ++n) SetItemText(CoefId(n), "0");
  SetItemText(CoefId(kCentre), "1");
  SetItemText(kWeight, "1");
}

bool CCustomFilterDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                     previews::PreviewProgress& progress) {
  const int weight = LeadingInt(GetItemText(kWeight));
  // No weight to divide by (an empty edit, "0", no digits): the region is
  // shown as it is.
  if (weight == 0) return false;
  short kernel[121];
  for (int n = 0; n < 121; ++n) kernel[n] = static_cast<short>(LeadingInt(GetItemText(CoefId(n))));
  out = previews::ConvolveOnce(region, kernel, 11, weight, progress);
  return true;
}
