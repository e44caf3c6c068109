/*
 * Gives the light-diffusion base the snow template and five slider entries, each a slider id, a
 * second control id and an opening position. DoDataExchange reads all five sliders back into
 * members in the same order.
 */
#include "dialogs/DiffuseSnowDlg.h"

#include "resources/FilterTemplates.h"

CDiffuseSnowDlg::CDiffuseSnowDlg(QWidget* parent)
    : LightDiffusionDlg(resources::kDiffuseSnowTemplate,
                        {{1066, 1055, 20}, {1067, 1056, -30}, {1068, 1057, 30}, {1069, 1061, 90}, {1070, 1062, 255}},
                        parent) {}

void CDiffuseSnowDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, 1066, m_radius);
  platform::DDX_Slider(dx, 1067, m_angle1);
  platform::DDX_Slider(dx, 1068, m_angle2);
  platform::DDX_Slider(dx, 1069, m_angle3);
  platform::DDX_Slider(dx, 1070, m_threshold);
}
