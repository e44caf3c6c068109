#pragma once
// The photomosaic generator's settings: enlarged picture size and cell size
// (each pair kept in an aspect when asked), colour correction and blending
// strengths, how tiles are chosen and weighted, and a settings file that
// stores the dialog's state.
#include "mosaic/MosaicSettingsFile.h"
#include "platform/ui/Dialog.h"

class CMosaicSettingsDlg : public platform::Dialog {
  Q_OBJECT
 public:
  CMosaicSettingsDlg();

  // Members exchanged with the controls, in the order of the exchange.
  int m_pictureWidth = 0;         // 1055
  int m_pictureHeight = 0;        // 1056
  int m_mosaicWidth = 0;          // 1057, 500 to 10000
  int m_mosaicHeight = 0;         // 1058, 500 to 10000
  int m_refWidth = 0;             // 1059
  int m_refHeight = 0;            // 1060
  int m_cellWidth = 0;            // 1061, 10 to 500
  int m_cellHeight = 0;           // 1062, 10 to 500
  int m_keepAspectBack = 0;       // 1247
  int m_keepAspectTile = 0;       // 1248
  int m_correctTiles = 0;         // 1249
  int m_correctBack = 0;          // 1250
  int m_pickMode = -1;            // radios 1194, 1195, 1072
  int m_enabledTiles = 0;         // 1063
  int m_tileCorrectStrength = 0;  // slider 1251
  int m_backCorrectStrength = 0;  // slider 1252
  int m_candidateCount = 0;       // slider 1253
  int m_weight3 = 0;              // slider 1071
  int m_weight2 = 0;              // slider 1255
  int m_weight1 = 0;              // slider 1254
  int m_blendBack = 0;            // 1262
  int m_backTransparency = 0;     // slider 1263
  int m_matchSpace = -1;          // radios 1268, 1269

  // Re-entry guards of the two size pairs, and the flag that keeps the
  // explanatory messages quiet while the dialog sets its own controls.
  int m_sizeGuard = 0;
  int m_cellGuard = 0;
  int m_quiet = 0;

  // The size coupling, run on every change of the four size edits.
  void OnMosaicWidthChange();
  void OnMosaicHeightChange();
  void OnCellWidthChange();
  void OnCellHeightChange();
  // Enabling rules.
  void ApplyTileCorrectRule();
  void ApplyBackCorrectRule();
  void ApplyBlendRule();
  void ApplyPickModeRule();
  void ApplyWeightLabels();
  // The three buttons.
  void OnSaveSettings();
  void OnOpenSettings();
  void OnDefaults();

  // The controls' state as the settings file stores it, and back.
  mosaic::MosaicSettingsValues ValuesFromControls() const;
  void ApplyValues(const mosaic::MosaicSettingsValues& values);

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  // The number an edit's text starts with (no digits give 0).
  long long EditNumber(int id) const;
  // Writes one of the four size edits and runs its coupling, also when the
  // text was already there.
  void WriteSize(int id, const std::string& text);
  void ShowTotal(long long width, long long height, long long cellWidth, long long cellHeight);
  void ApplyQuietRules();
};
