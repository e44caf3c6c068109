/*
 * Drives the five-mode colour adjust dialog from the kModes table, picked by m_mode, which must be
 * set before the dialog initialises. Each entry gives the caption, three slider labels, the low
 * and high bounds per slider and one start position shared by all three. The constructor wires
 * every slider's echo, its preview on release and its narrow and widen buttons, plus the reset
 * button. Narrowing clamps a slider to ten either side of its position within the mode's bounds,
 * widening restores those bounds, and the preview reads the three slider positions.
 */
#include "dialogs/ColorAdjustDlg.h"

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "platform/ui/Controls.h"
#include "resources/FilterTemplates.h"

using previews::ColorAdjustBounds;

namespace {
// These six arrays run in parallel: index i names the slider, echo edit, label, narrow button,
// widen button and range label of the same row.
constexpr int kSliders[3] = {1066, 1067, 1068};
constexpr int kEdits[3] = {1055, 1056, 1057};
constexpr int kLabels[3] = {1069, 1070, 1071};
constexpr int kNarrow[3] = {1073, 1074, 1075};
constexpr int kWiden[3] = {1076, 1077, 1078};
constexpr int kRangeLabels[3] = {1079, 1080, 1081};

struct AdjustMode {
  const char* caption;
  const char* labels[3];
  int low[3], high[3];
  // A single start for all three sliders: 0 for the signed modes, 128 for mean colour and 10 for
  // gamma.
  int start;
};

// Modes 1 to 5.
const AdjustMode kModes[] = {
    {"カラーバランス", {"シアン～赤", "マゼンダ～緑", "黄色～青"}, {-255, -255, -255}, {255, 255, 255}, 0},
    {"シアン・マゼンダ・イエロー　カラー調整", {"   C", "   M", "   Y"}, {-100, -100, -100}, {100, 100, 100}, 0},
    {"色相・彩度・輝度", {"色相", "彩度", "輝度"}, {-180, -255, -255}, {180, 255, 255}, 0},
    {"平均色調整", {"   R", "   G", "   B"}, {0, 0, 0}, {255, 255, 255}, 128},
    {"ガンマ補正", {"   R", "   G", "   B"}, {5, 5, 5}, {50, 50, 50}, 10},
};
}  // namespace

CColorAdjustDlg::CColorAdjustDlg(QWidget* parent) : PreviewDialog(resources::kColorAdjustTemplate, 1064, 1063, parent) {
  for (int i = 0; i < 3; ++i) {
    // Gamma reads in tenths.
    EchoSlider(kSliders[i], kEdits[i], [this](int position) {
      // m_mode is read when the echo is written, so the gamma text follows the mode in force at
      // that time.
      return m_mode == 5 ? previews::GammaEchoText(position) : std::to_string(position);
    });
    RenderOnRelease(kSliders[i]);
    Connect(kNarrow[i], platform::Notify::Clicked, [this, i] { OnNarrow(i); });
    Connect(kWiden[i], platform::Notify::Clicked, [this, i] { OnWiden(i); });
  }
  Connect(1072, platform::Notify::Clicked, [this] { OnReset(); });
}

void CColorAdjustDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kSliders[0], m_slider1);
  platform::DDX_Slider(dx, kSliders[1], m_slider2);
  platform::DDX_Slider(dx, kSliders[2], m_slider3);
}

bool CColorAdjustDlg::SetUpMode() {
  // For a mode outside 1..5 nothing is touched; OnInitDialog ignores the false, so the sliders
  // keep the template's ranges.
  if (m_mode < 1 || m_mode > 5) return false;
  const AdjustMode& m = kModes[m_mode - 1];
  for (int i = 0; i < 3; ++i) {
    SetSliderRange(kSliders[i], m.low[i], m.high[i]);
    SetSliderPos(kSliders[i], m.start);
    SetItemText(kLabels[i], m.labels[i]);
  }
  setWindowTitle(m.caption);
  return true;
}

bool CColorAdjustDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetUpMode();
  for (int i = 0; i < 3; ++i) {
    SetRangeLabel(i);
    // Every slider starts at its full bounds, so only narrowing is offered.
    EnableItem(kWiden[i], false);
  }
  return true;
}

void CColorAdjustDlg::SetRangeLabel(int slider) {
  const auto* s = Item<platform::SliderCtrl>(kSliders[slider]);
  if (s) SetItemText(kRangeLabels[slider], previews::RangeLabelText(s->minimum(), s->maximum()));
}

void CColorAdjustDlg::OnReset() {
  // The range buttons keep their states.
  if (!SetUpMode()) return;
  RequestRender();
  // The labels are rewritten after the ranges, which SetUpMode has just reset to the full bounds.
  for (int i = 0; i < 3; ++i) SetRangeLabel(i);
}

void CColorAdjustDlg::OnNarrow(int slider) {
  const previews::Bounds b = ColorAdjustBounds(m_mode, slider);
  const int p = GetSliderPos(kSliders[slider]);
  // With bounds -180..180 and position 175 the range becomes 165..185, then 165..180 after
  // clamping.
  int low = p - 10, high = p + 10;
  if (low < b.low) low = b.low;
  if (high > b.high) high = b.high;
  SetSliderRange(kSliders[slider], low, high);
  SetRangeLabel(slider);
  EnableItem(kNarrow[slider], false);
  EnableItem(kWiden[slider], true);
}

void CColorAdjustDlg::OnWiden(int slider) {
  const previews::Bounds b = ColorAdjustBounds(m_mode, slider);
  SetSliderRange(kSliders[slider], b.low, b.high);
  SetRangeLabel(slider);
  EnableItem(kNarrow[slider], true);
  EnableItem(kWiden[slider], false);
}

bool CColorAdjustDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                    previews::PreviewProgress&) {
  // Zero means stand for every mode but 4.
  std::array<int, 3> means{};
  if (m_mode == 4) {
    // The command shifts the picture's own means (the record copied into
    // the background), so the preview takes those, once.
    if (!means_ && Source()) means_ = previews::RecordMeans(*Source());
    if (means_) means = *means_;
  }
  return previews::ColorAdjustRender(region, m_mode, GetSliderPos(kSliders[0]), GetSliderPos(kSliders[1]),
                                     GetSliderPos(kSliders[2]), means, out);
}
