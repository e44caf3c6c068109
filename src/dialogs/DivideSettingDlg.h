#pragma once
// The sheet division dialog: how many tiles go across and down one sheet and
// how long a sheet's longer side is; shows the sheets, tile and sheet sizes
// that follow, a paper hint and the picture with the sheet borders in red.
#include "platform/ui/Dialog.h"

class CRkImage;

class CDivideSettingDlg : public platform::Dialog {
 public:
  explicit CDivideSettingDlg(QWidget* parent = nullptr);

  // The layout computation, run on every change of the tile counts and
  // whenever the slider is drawn.
  void Recompute();

  CRkImage* m_pPicture = nullptr;  // not owned
  int m_pictureWidth = 0, m_pictureHeight = 0;
  int m_cellWidth = 0, m_cellHeight = 0;
  int m_columns = 0, m_rows = 0;
  int m_koma_su_width = 0, m_koma_su_length = 0;
  int m_sheetsAcross = 0, m_sheetsDown = 0;
  int m_sheetWidth = 0, m_sheetHeight = 0;
  int m_tileHeight = 0, m_tileWidth = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  // The preview: the picture fitted into its pane with the sheet borders.
  void Render() override;

 private:
  void OnSliderDraw();
};
