#pragma once
// The light-source dialog: a round light (mode 0), a cross laser (1) or a
// picture frame (2) with its colour, size and reach, previewed on the whole
// picture scaled into one pane. A click in the pane places the light where
// the button is released, inside the picture or not.
#include "dialogs/PreviewDialog.h"

class CLightSourceDlg : public PreviewDialog {
 public:
  explicit CLightSourceDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  // The light's centre: picture column and row counted from the bottom.
  int m_lightX = 0;
  int m_lightY = 0;
  BYTE m_red = 0, m_green = 0, m_blue = 0;
  int m_slider1 = 0;  // size of the light (inner radius), or the frame's width
  int m_slider2 = 0;  // reach of the light (outer radius)
  COLORREF m_color = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
  void OnLButtonDown(QPoint point) override;
  void OnMouseMove(QPoint point) override;
  void OnLButtonUp(QPoint point) override;

 private:
  const char* ColorKey() const;
  void TakeChannels();
  void OnColorButton();
};
