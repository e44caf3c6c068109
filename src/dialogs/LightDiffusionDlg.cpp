#include "dialogs/LightDiffusionDlg.h"

#include <QLabel>
#include <string>

#include "dialogs/renderers/PaintingGlassRenderers.h"
#include "platform/ui/CommonDialogs.h"

namespace {
constexpr int kPreviewCheck = 1192;
constexpr int kProgress = 1186;
}  // namespace

LightDiffusionDlg::LightDiffusionDlg(const platform::DialogTemplate& templ, std::vector<Slider> sliders,
                                     QWidget* parent)
    : PreviewDialog(templ, 1064, 1063, parent), sliders_(std::move(sliders)) {
  std::vector<int> disabled = {platform::IDCANCEL, platform::IDOK, kPreviewCheck};
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    const Slider& s = sliders_[i];
    const bool angle = i > 0 && i + 1 < sliders_.size();
    if (angle)
      EchoSlider(s.sliderId, s.editId, [](int pos) { return std::to_string(pos) + "°"; });
    else
      EchoSlider(s.sliderId, s.editId);
    RenderOnRelease(s.sliderId);
    disabled.push_back(s.sliderId);
  }
  disabled.insert(disabled.end(), {1063, 1064, kProgress});
  // The warning was measured for a narrower font than the dialogs' own: a
  // point smaller, it fits its box.
  for (QLabel* label : findChildren<QLabel*>())
    if (label->wordWrap()) label->setFont(platform::DialogFont(8));
  UseProgressBar(kProgress);
  UsePreviewCheck(kPreviewCheck, PreviewCheck::kShowsProgress);
  DisableWhileRendering(disabled);
}

bool LightDiffusionDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Ranges first, then the positions.
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    const int id = sliders_[i].sliderId;
    if (i == 0)
      SetSliderRange(id, 1, 150);
    else if (i + 1 < sliders_.size())
      SetSliderRange(id, -90, 90);
    else
      SetSliderRange(id, 0, 255);
  }
  for (const Slider& s : sliders_) SetSliderPos(s.sliderId, s.opening);
  SetCheck(kPreviewCheck, 0);
  ShowItem(kProgress, false);
  return true;
}

bool LightDiffusionDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                      previews::PreviewProgress& progress) {
  const int radius = GetSliderPos(sliders_.front().sliderId);
  const int threshold = GetSliderPos(sliders_.back().sliderId);
  // The region's rows run downward: the angles turn the other way.
  std::vector<int> angles;
  for (std::size_t i = 1; i + 1 < sliders_.size(); ++i) angles.push_back(-GetSliderPos(sliders_[i].sliderId));
  // The cloud has no angle and spreads over the whole disc.
  out = previews::DiffusePreview(region, radius, angles, threshold, progress);
  return true;
}
