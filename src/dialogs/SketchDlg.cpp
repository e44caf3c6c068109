/*
 * Sets up one dialog for ten sketch and ink modes. OnInitDialog titles it from kCaptions and sets
 * slider ranges, starts and labels by m_mode, hiding what a mode does not use. Each slider echoes
 * its position and re-renders on release, and the direction buttons re-render on click.
 * RenderPreview gathers the mode, the checked direction and all five slider positions into
 * SketchSettings for the sketch renderer. Releasing the sensitivity slider also caps the strength
 * slider's range at the new sensitivity.
 */
#include "dialogs/SketchDlg.h"

#include <string>

#include "dialogs/renderers/SketchRenderers.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kSensitivity = 1066;
constexpr int kStrength = 1067;
constexpr int kVagueness = 1068;
constexpr int kBrightness = 1069;
constexpr int kCrispness = 1070;

const char* const kCaptions[10] = {"カラーインク", "水墨画", "黒インク",   "トレース", "色鉛筆",
                                   "鉛筆",         "ペン",   "パステル画", "木炭画",   "コンテ画"};

}  // namespace

CSketchDlg::CSketchDlg(QWidget* parent) : PreviewDialog(resources::kSketchTemplate, 1064, 1063, parent) {
  EchoSlider(kSensitivity, 1055);
  EchoSlider(kStrength, 1056);
  EchoSlider(kVagueness, 1057);
  // The ink modes show the brightness from 0.
  EchoSlider(kBrightness, 1102,
             [this](int pos) { return std::to_string(m_mode >= 0 && m_mode <= 2 ? pos - 10 : pos); });
  EchoSlider(kCrispness, 1103);
  // The strength never exceeds the sensitivity once it is committed; the
  // slider moves a strength above the new maximum down to it.
  Connect(kSensitivity, platform::Notify::SliderReleased, [this] {
    RequestRender();
    // With sensitivity 2, the strength range becomes 1 to 2.
    SetSliderRange(kStrength, 1, GetSliderPos(kSensitivity));
  });
  for (int id : {kStrength, kVagueness, kBrightness, kCrispness}) RenderOnRelease(id);
  for (int id : m_directionButtons) RenderOnClick(id);
}

void CSketchDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Radio(dx, m_directionButtons[0], m_direction);
  platform::DDX_Slider(dx, kSensitivity, m_sensitivity);
  platform::DDX_Slider(dx, kStrength, m_strength);
  platform::DDX_Slider(dx, kVagueness, m_vagueness);
  platform::DDX_Slider(dx, kBrightness, m_brightness);
  platform::DDX_Slider(dx, kCrispness, m_crispness);
}

bool CSketchDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Modes outside 0 to 9 keep the template's ranges and caption.
  if (m_mode >= 0 && m_mode <= 9) {
    setWindowTitle(kCaptions[m_mode]);
    SetSliderRange(kSensitivity, 1, 5);
    SetSliderRange(kStrength, 1, 3);
    SetSliderPos(kSensitivity, 3);
    SetSliderPos(kStrength, 2);
  }
  if (m_mode >= 0 && m_mode <= 2) {
    // Ink: smoothing passes, tone brightness, levels cut or threshold.
    SetSliderRange(kVagueness, 0, 5);
    SetSliderRange(kBrightness, 10, 70);
    SetSliderPos(kVagueness, 2);
    SetSliderPos(kBrightness, 30);
    if (m_mode == 2) {
      SetSliderRange(kCrispness, 1, 254);
      SetSliderPos(kCrispness, 128);
    } else {
      SetSliderRange(kCrispness, 0, 100);
      SetSliderPos(kCrispness, 50);
    }
  } else if (m_mode == 3) {
    // Trace uses only sensitivity and strength, so the three lower sliders, their echo edits and
    // the labels 1208 to 1210 are hidden.
    for (int id : {kVagueness, kBrightness, kCrispness, 1057, 1102, 1103, 1208, 1209, 1210}) ShowItem(id, false);
  } else if (m_mode >= 4 && m_mode <= 9) {
    // Pressure or roughness, and density.
    const bool pencil = m_mode <= 6;
    SetSliderRange(kVagueness, 1, pencil ? 5 : 15);
    SetSliderRange(kBrightness, 0, 254);
    SetSliderPos(kVagueness, 5);
    SetSliderPos(kBrightness, m_mode == 6 || m_mode == 9 ? 250 : 200);
    SetItemText(1208, pencil ? "筆圧" : "粗さ");
    SetItemText(1209, "濃度");
    for (int id : {kCrispness, 1103, 1210}) ShowItem(id, false);
  }
  SetCheck(m_directionButtons[0], 1);
  return true;
}

int CSketchDlg::CheckedDirection() const {
  // Returns the index in m_directionButtons of the first checked button, or -1 when none is
  // checked; RenderPreview passes it on unchanged.
  for (int i = 0; i < 9; ++i)
    if (IsChecked(m_directionButtons[i])) return i;
  return -1;
}

bool CSketchDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                               previews::PreviewProgress&) {
  previews::SketchSettings s;
  s.mode = m_mode;
  s.direction = CheckedDirection();
  // Slider positions are read live rather than from the exchanged fields.
  s.sensitivity = GetSliderPos(kSensitivity);
  s.strength = GetSliderPos(kStrength);
  s.vagueness = GetSliderPos(kVagueness);
  s.brightness = GetSliderPos(kBrightness);
  s.crispness = GetSliderPos(kCrispness);
  return previews::SketchPreview(region, s, out);
}
