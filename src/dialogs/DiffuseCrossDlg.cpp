/*
 * Gives the light-diffusion base the cross template and four slider entries, each a slider id, a
 * second control id and an opening position. DoDataExchange reads the same four sliders back in
 * order.
 */
#include "dialogs/DiffuseCrossDlg.h"

#include "resources/FilterTemplates.h"

CDiffuseCrossDlg::CDiffuseCrossDlg(QWidget* parent)
    : LightDiffusionDlg(resources::kDiffuseCrossTemplate,
                        {{1066, 1055, 20}, {1067, 1056, 45}, {1068, 1057, -45}, {1069, 1061, 255}}, parent) {}

void CDiffuseCrossDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, 1066, m_radius);
  platform::DDX_Slider(dx, 1067, m_angle1);
  platform::DDX_Slider(dx, 1068, m_angle2);
  platform::DDX_Slider(dx, 1069, m_threshold);
}
