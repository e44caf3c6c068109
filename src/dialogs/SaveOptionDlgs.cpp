/*
 * Three option dialogs for image saves, each built on its own template; the exchange moves the
 * JPEG quality slider and progressive check, the PNG interlace check and the TIFF compression
 * radio group between the controls and their fields.
 */
#include "dialogs/SaveOptionDlgs.h"

#include "resources/SaveOptionTemplates.h"

using platform::DataExchange;

CJpegSaveDlg::CJpegSaveDlg() : Dialog(resources::kJpegSaveTemplate) {
  // The edit follows the slider whenever it redraws.
  Connect(1066, platform::Notify::SliderDraw, [this] { SetItemText(1055, std::to_string(GetSliderPos(1066))); });
}

void CJpegSaveDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Slider(dx, 1066, m_quality);
  platform::DDX_Check(dx, 1192, m_progressive);
}

bool CJpegSaveDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetSliderRange(1066, 0, 100);
  // Set after the base initialisation, so the slider opens at 75 within 0 to 100 whatever
  // m_quality held.
  SetSliderPos(1066, 75);
  return true;
}

CPngSaveDlg::CPngSaveDlg() : Dialog(resources::kPngSaveTemplate) {}

void CPngSaveDlg::DoDataExchange(DataExchange& dx) { platform::DDX_Check(dx, 1192, m_interlace); }

CTiffSaveDlg::CTiffSaveDlg() : Dialog(resources::kTiffSaveTemplate) {}

void CTiffSaveDlg::DoDataExchange(DataExchange& dx) { platform::DDX_Radio(dx, 1059, m_compression); }
