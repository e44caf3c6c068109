// A view painted while memory is short: the update shows the background
// alone, nothing escapes into the event loop, and the next paint with memory
// shows the picture whole (never a kept drawing that the failed paint left
// half done).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/PaintingFrame.h"

namespace {

class ImageViewTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    frame().resize(1000, 700);
    QCoreApplication::processEvents();
  }
  // Shows a picture larger than the pane, fitted or at actual size.
  static void Show(CImageView& view, CRkImage*& slot, bool fit) {
    CLumarcDoc::ResetImage(slot, testing_support::MakePatternImage(1500, 1100).release());
    view.m_fit = fit ? 1 : 0;
    view.UpdateZoom();
    view.UpdateScrollSizes();
    view.InvalidateAll();
    view.viewport()->repaint();
  }
};

QImage Grey(QSize size) {
  QImage grey(size, QImage::Format_RGB32);
  grey.fill(QColor(128, 128, 128));
  return grey;
}

}  // namespace

TEST_F(ImageViewTest, APaintShortOfMemoryShowsTheBackgroundAndTheNextOneThePicture) {
  struct Case {
    const char* what;
    bool mosaicView;
    bool fit;
  };
  // Drawn at actual size, scaled, and scaled into the drawing the right
  // view keeps between paints.
  const Case cases[] = {{"main view at actual size", false, false},
                        {"main view fitted", false, true},
                        {"right view at actual size", true, false},
                        {"right view fitted", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CImageView& view = c.mosaicView ? static_cast<CImageView&>(*frame().MosaicView()) : *frame().MainView();
    CRkImage*& slot = c.mosaicView ? doc().m_pMosaic : doc().m_pImage;
    Show(view, slot, c.fit);
    const QImage shown = testing_support::Shot(&view);
    ASSERT_FALSE(shown == Grey(shown.size())) << "the picture is shown";
    {
      // No buffer of the size of a part of the pane can be had.
      alloc_probe::FailAbove failing(16 << 10);
      view.InvalidateAll();
      EXPECT_NO_THROW(view.viewport()->repaint());
      // Painted again, as a grab paints.
      QImage painted;
      EXPECT_NO_THROW(painted = testing_support::Shot(&view));
      EXPECT_TRUE(painted == Grey(shown.size()));
      EXPECT_GE(failing.Refused(), 2);
    }
    // Memory again: a paint of the pane with nothing marked changed shows
    // the picture as before.
    EXPECT_TRUE(testing_support::Shot(&view) == shown);
    CLumarcDoc::ResetImage(slot);
  }
}
