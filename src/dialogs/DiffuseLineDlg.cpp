/*
 * Gives the light-diffusion base the line template and three slider entries, each a slider id, a
 * second control id and an opening position. The same sliders are read back into members.
 */
#include "dialogs/DiffuseLineDlg.h"

#include "resources/FilterTemplates.h"

CDiffuseLineDlg::CDiffuseLineDlg(QWidget* parent)
    : LightDiffusionDlg(resources::kDiffuseLineTemplate, {{1066, 1055, 20}, {1067, 1056, 0}, {1068, 1057, 255}},
                        parent) {}

void CDiffuseLineDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, 1066, m_radius);
  platform::DDX_Slider(dx, 1067, m_angle);
  platform::DDX_Slider(dx, 1068, m_threshold);
}
