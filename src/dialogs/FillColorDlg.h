#pragma once
// The fill-colour dialog: the colour of the fill command and the size and
// colour of a new solid image. The document keeps one instance for its whole
// life, so the size persists from one use to the next.
#include "platform/core/Types.h"
#include "platform/ui/Dialog.h"

class CFillColorDlg : public platform::Dialog {
 public:
  explicit CFillColorDlg(QWidget* parent = nullptr);

  int m_width = 100;
  int m_height = 100;
  COLORREF m_color = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;

 private:
  void OnColorButton();
};
