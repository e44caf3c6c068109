#pragma once
// Helpers of the blinds, button, random-polygon, washi, resize,
// smooth-reduction and roll dialog tests.
#include <QImage>
#include <functional>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/renderers/PreviewBuffer.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"

namespace shape_test {

// Runs the dialog over `image` under the script, `inspect` looking at it
// while it is open; the dialog's result.
template <typename Dlg>
int RunDialog(Dlg& dlg, CRkImage& image, const std::function<void(Dlg&)>& inspect, bool cancel = false) {
  platform::ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](platform::Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  platform::Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

inline platform::SliderCtrl* Slider(platform::Dialog& d, int id) { return d.Item<platform::SliderCtrl>(id); }

inline bool Shown(platform::Dialog& d, int id) {
  QWidget* w = d.GetDlgItem(id);
  return w && w->isVisibleTo(&d);
}

// True when the pane's picture holds the buffer at its top-left corner.
inline bool PaneHolds(const QImage& pane, const previews::PreviewBuffer& b) {
  if (pane.width() < b.width || pane.height() < b.height) return false;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (dialog_test::At(pane, x, y) != b.At(x, y)) return false;
  return true;
}

// A flat grey picture.
inline std::unique_ptr<CRkImage> Grey(int w, int h, int v) {
  return testing_support::MakeImage(w, h, [v](int, int) { return testing_support::Bgr{v, v, v}; });
}

}  // namespace shape_test
