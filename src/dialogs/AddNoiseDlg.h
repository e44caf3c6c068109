#pragma once
// The add-noise dialog: dots of one colour on a regular grid ("均等") or at
// random places ("ランダム"), with their size and roughness, previewed over
// the detail region. The size and roughness edits each have an up-down
// button that keeps the edit's number inside its range; the preview reads
// the up-down positions, the command the edits.
#include "dialogs/PreviewDialog.h"
#include "platform/core/Types.h"

class CAddNoiseDlg : public PreviewDialog {
 public:
  explicit CAddNoiseDlg(QWidget* parent = nullptr);

  BYTE m_red = 0;
  BYTE m_green = 0;
  BYTE m_blue = 0;
  int m_size = 1;
  int m_roughness = 10;
  int m_noiseType = -1;
  COLORREF m_color = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnColorButton();
  void SetColor(COLORREF color);
  // The edit follows its up-down button, and the button follows a number
  // typed into the edit that lies inside its range.
  void PairWithEdit(int spinId, int editId);
  int SpinPos(int spinId) const;
};
