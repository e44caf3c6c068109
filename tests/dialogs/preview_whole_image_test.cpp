/*
 * Tests a preview dialog in whole-image mode. At open, FitPaneToImage moves pane 1064 to (15, 15)
 * and shrinks it to the picture's proportions inside the template's 150 × 120 pixels. The overview
 * then shows RenderPreview's result over the whole picture, rendered once.
 */
#include <gtest/gtest.h>

#include "dialogs/PreviewDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

namespace {

const platform::DialogTemplate kWholeTemplate{
    9001, "whole", 200, 150,
    {
        {platform::Ctl::Frame, 1064, "", 10, 10, 100, 80},
        {platform::Ctl::DefButton, 1, "OK", 140, 120, 50, 14},
    }};

// Inverts the pane it is given.
class InvertWholeDlg : public PreviewDialog {
 public:
  // The WholeImage tag selects the whole-picture preview instead of a detail region.
  InvertWholeDlg() : PreviewDialog(kWholeTemplate, WholeImage{}) {}
  bool OnInitDialog() override {
    PreviewDialog::OnInitDialog();
    FitPaneToImage(QPoint(15, 15));
    return true;
  }
  bool RenderPreview(const previews::PreviewBuffer& in, previews::PreviewBuffer& out,
                     previews::PreviewProgress&) override {
    out = in;
    // Every byte is inverted, whatever channel it belongs to.
    for (BYTE& b : out.pixels) b = static_cast<BYTE>(255 - b);
    return true;
  }
};

}  // namespace

using WholeImagePreviewTest = testing_support::AppTest;

TEST_F(WholeImagePreviewTest, PaneTakesThePictureProportionsAndShowsTheEffectOverAll) {
  struct Case {
    int w, h;
    QSize pane;
  };
  // Template pane 100 x 80 units = 150 x 120 pixels.
  const Case cases[] = {{400, 300, QSize(150, 112)}, {300, 300, QSize(120, 120)}, {200, 400, QSize(60, 120)}};
  for (const Case& c : cases) {
    CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakeImage(c.w, c.h, [](int x, int) {
                                             return testing_support::Bgr{x % 256, 10, 20};
                                           }).release());
    platform::ModalAnswer answer;
    answer.inspect = [&](platform::Dialog& d) {
      auto& dlg = static_cast<InvertWholeDlg&>(d);
      EXPECT_EQ(dlg.ItemRect(1064), QRect(QPoint(15, 15), c.pane)) << c.w << "x" << c.h;
      const QImage& shown = dlg.OverviewPicture();
      ASSERT_EQ(shown.size(), c.pane);
      // The first pixel is the picture's top-left pixel (10, 20, x=0) inverted.
      EXPECT_EQ(shown.pixelColor(0, 0), QColor(255 - 20, 255 - 10, 255));
      EXPECT_EQ(dlg.RenderCount(), 1);
    };
    platform::Script::Instance().QueueModal(answer);
    InvertWholeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  }
}
