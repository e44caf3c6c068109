/*
 * Gives the light-diffusion base the cloud template and two slider entries, each listing a slider
 * id, a second control id and its opening position.
 */
#include "dialogs/DiffuseCloudDlg.h"

#include "resources/FilterTemplates.h"

CDiffuseCloudDlg::CDiffuseCloudDlg(QWidget* parent)
    : LightDiffusionDlg(resources::kDiffuseCloudTemplate, {{1066, 1055, 20}, {1067, 1056, 255}}, parent) {}

void CDiffuseCloudDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, 1066, m_radius);
  platform::DDX_Slider(dx, 1067, m_threshold);
}
