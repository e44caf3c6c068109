// A fitted view painted between a change of its picture's size and the refit
// that follows it: the render's white sheet before its first cell, the
// generator's picture enlarged row by row, a picture put in place. The paint
// draws the picture fitted to the pane at its new size, keeps no more than
// the pane of it, and shows the pixels a fitted draw of the whole picture
// gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "mosaic/GeneratorFixture.h"
#include "mosaic/MosaicFixtures.h"
#include "mosaic/PosterSupport.h"
#include "platform/ui/PainterDC.h"
#include "support/ForwardingFrame.h"
#include "support/PaintingFrame.h"

using platform::Script;
using testing_support::Bgr;

namespace {

// Qt's warnings while it lives (a paint onto an image that could not be made
// says "QPainter::begin: Paint device returned engine == 0").
class WarningLog {
 public:
  WarningLog() {
    Lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type != QtDebugMsg && type != QtInfoMsg) Lines().push_back(text.toStdString());
    });
  }
  ~WarningLog() { qInstallMessageHandler(previous_); }
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;

  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  std::string PainterLines() const {
    std::string out;
    for (const std::string& line : Lines())
      if (line.find("QPainter") != std::string::npos) out += line + "\n";
    return out;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

// The zoom that fits a w x h picture into the pane: the smaller quotient of
// pane and picture, the height's taken in single precision.
float FitZoom(int w, int h, QSize pane) {
  const double across = static_cast<double>(pane.width()) / w;
  const float down = static_cast<float>(static_cast<double>(pane.height()) / h);
  return static_cast<float>(across < down ? across : static_cast<double>(down));
}

// How far that picture reaches over the pane.
QSize FittedExtent(int w, int h, QSize pane) {
  const double z = FitZoom(w, h, pane);
  return QSize(std::min(static_cast<int>(w * z), pane.width()), std::min(static_cast<int>(h * z), pane.height()));
}

// What the pane shows of a picture fitted into it: grey, the whole picture
// drawn at the fitted zoom over it.
QImage FittedPane(CRkImage& picture, QSize pane) {
  QImage expected(pane, QImage::Format_RGB32);
  expected.fill(QColor(128, 128, 128));
  QPainter painter(&expected);
  platform::PainterDC dc(painter);
  picture.DrawRecord(&dc, FitZoom(picture.width, picture.height, pane));
  return expected;
}

// A picture of w x h whose pixels differ from their neighbours, quick to
// make at any size.
CRkImage* Pattern(int w, int h, int seed) {
  auto* picture = new CRkImage(w, h, 0, 0, 0);
  picture->CopyBackgroundToOver();
  picture->CopyOverToRecord();
  picture->FreeOver();
  BYTE* bytes = picture->recordPixels.get();
  const std::size_t size = picture->LayerSize();
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(i * 7 + i / 1013 + seed * 31);
  return picture;
}

// Repaints the right pane whenever a long operation hands events on, then
// lets the test look at it.
class PaneLooker : public testing_support::ForwardingFrame {
 public:
  PaneLooker(CMainFrame& f, std::function<void()> look) : ForwardingFrame(f), look_(std::move(look)) {}
  void PumpEvents() override {
    frame().MosaicView()->viewport()->repaint();
    look_();
  }

 private:
  std::function<void()> look_;
};

bool Within(QSize inner, QSize outer) { return inner.width() <= outer.width() && inner.height() <= outer.height(); }

}  // namespace

class FittedView : public generator_test::GeneratorTest {
 protected:
  void SetUp() override {
    mosaic_fixtures::ForgetPosterSettings();
    GeneratorTest::SetUp();
    Resize();
  }
  // Both panes wide and high enough to tell a fitted picture from one at
  // another zoom.
  void Resize() {
    frame().resize(1000, 700);
    QCoreApplication::processEvents();
  }
  // The program started again, with no picture or tile of the case before.
  void Restart() {
    Stop();
    mosaic_fixtures::ForgetPosterSettings();
    Start({"lumarc"});
    Resize();
  }
  // Shows the picture in a view fitted to it, as the fit command and the
  // command that opens a picture leave it.
  static void ShowFitted(CImageView& view, CRkImage*& slot, CRkImage* picture) {
    CLumarcDoc::ResetImage(slot, picture);
    view.m_fit = 1;
    view.UpdateZoom();
    view.UpdateScrollSizes();
    view.InvalidateAll();
    view.viewport()->repaint();
  }
};

TEST_F(FittedView, APictureOfAnotherSizeIsDrawnFittedAtTheFirstPaint) {
  struct Case {
    const char* name;
    bool mosaicView;
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  // A zoom fitted to the first picture would give the second terabytes, a
  // few pixels, or a part of it enlarged.
  const Case cases[] = {
      {"right pane, tiny to huge", true, 4, 4, 1200, 800},
      {"right pane, huge to tiny", true, 1200, 800, 4, 4},
      {"right pane, small to larger", true, 40, 30, 200, 150},
      {"main pane, tiny to huge", false, 4, 4, 1200, 800},
      {"main pane, huge to tiny", false, 1200, 800, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageView& view = c.mosaicView ? static_cast<CImageView&>(*frame().MosaicView()) : *frame().MainView();
    CRkImage*& slot = c.mosaicView ? doc().m_pMosaic : doc().m_pImage;
    ShowFitted(view, slot, Pattern(c.fromWidth, c.fromHeight, 3));
    const QSize pane = view.viewport()->size();
    ASSERT_EQ(testing_support::DrawnExtent(testing_support::Shot(&view)),
              FittedExtent(c.fromWidth, c.fromHeight, pane));

    // The new picture, and a paint before anyone refits the view.
    WarningLog warnings;
    CLumarcDoc::ResetImage(slot, Pattern(c.toWidth, c.toHeight, 4));
    view.InvalidateAll();
    view.viewport()->repaint();
    EXPECT_TRUE(Within(view.FittedCacheSize(), pane))
        << view.FittedCacheSize().width() << " x " << view.FittedCacheSize().height();
    EXPECT_TRUE(testing_support::Shot(&view) == FittedPane(*slot, pane));
    EXPECT_EQ(warnings.PainterLines(), "");
  }
}

TEST_F(FittedView, RenderAndGeneratorPaintsBetweenASizeChangeAndItsRefitShowThePictureFitted) {
  namespace fs = std::filesystem;
  struct Road {
    const char* name;
    const char* shot;              // the screenshot of its first paint at the new size
    std::function<void()> before;  // leaves the picture shown fitted
    std::function<void()> change;  // gives the picture another size, painting on the way
  };
  const Road roads[] = {
      {"a render's sheet after an 8 x 1 picture", "fitted_render_sheet",
       [&] {
         mosaic_fixtures::WriteTileFolder(dir_.path() / "sheets", 1, 1, 8, 6);
         Script::Instance().QueueFile(mosaic_fixtures::WritePicture(dir_.path() / "small.jpg", 8, 1));
         ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
         Script::Instance().QueueFolder((dir_.path() / "sheets").string());
         ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
         Script::Instance().QueueSet(1281, "1");
         Script::Instance().QueueSet(1282, "1");
         Script::Instance().QueueSet(1066, "3");
         ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
         ASSERT_TRUE(Run(ids::ID_MOSAIC_VIEW_FIT));
       },
       [&] {
         // On the one thread the first tile is resampled, handing events on
         // by rows, after the white sheet took the picture's place.
         const mosaic_fixtures::ScopedThreads threads("1");
         fs::create_directories(dir_.path() / "out");
         Script::Instance().QueueFile((dir_.path() / "out" / "p").string());
         ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ALL));
         ASSERT_EQ(doc().m_pMosaic->width, 3000);
       }},
      {"the generator shrinking a 600 x 400 picture", "fitted_generator_shrinking",
       [&] {
         AddTile(WriteTile("a.jpg", Bgr{40, 160, 90}));
         SetFlatPicture(Bgr{200, 60, 30}, 600, 400);
         UseSettings(6, 6, 4, 3, 2);
         ASSERT_TRUE(Run(ids::ID_MOSAIC_VIEW_FIT));
       },
       [&] {
         ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
         ASSERT_EQ(doc().m_pMosaic->width, 24);
       }},
      {"the generator again after 戻る to a 1 x 1 picture", "fitted_generator_again",
       [&] {
         AddTile(WriteTile("a.jpg", Bgr{40, 160, 90}));
         SetFlatPicture(Bgr{200, 60, 30}, 1, 1);
         UseSettings(24, 18, 5, 5, 2);
         ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
         ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
         ASSERT_EQ(doc().m_pMosaic->width, 1);
       },
       [&] {
         ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
         ASSERT_EQ(doc().m_pMosaic->width, 120);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Restart();
    CQVMView& view = *frame().MosaicView();
    road.before();
    ASSERT_EQ(view.m_fit, 1);
    const QSize pane = view.viewport()->size();
    const int fromWidth = doc().m_pMosaic->width, fromHeight = doc().m_pMosaic->height;
    ASSERT_EQ(testing_support::DrawnExtent(testing_support::Shot(&view)), FittedExtent(fromWidth, fromHeight, pane));

    WarningLog warnings;
    int looks = 0, oversized = 0, misfitted = 0;
    QSize lastSize;
    float lastZoom = 0.0f;
    PaneLooker looker(frame(), [&] {
      CRkImage& picture = *doc().m_pMosaic;
      if (picture.width == fromWidth && picture.height == fromHeight) return;
      if (looks++ == 0) testing_support::MaybeScreenshot(&frame(), road.shot);
      if (!Within(view.FittedCacheSize(), pane)) ++oversized;
      // The pane drawn anew for a size or zoom shows the picture as it is
      // now, rows still to be filled included; later paints re-draw only what
      // they are told of, so they are looked at once per size and zoom.
      const QSize size(picture.width, picture.height);
      if (size == lastSize && view.m_zoom == lastZoom) return;
      lastSize = size;
      lastZoom = view.m_zoom;
      if (testing_support::Shot(&view) != FittedPane(picture, pane)) ++misfitted;
    });
    {
      platform::ScopedFrame scope(&looker);
      road.change();
    }
    EXPECT_GT(looks, 0) << "painted at the new size";
    EXPECT_EQ(oversized, 0);
    EXPECT_EQ(misfitted, 0);
    EXPECT_EQ(warnings.PainterLines(), "");
    view.viewport()->repaint();
    EXPECT_TRUE(testing_support::Shot(&view) == FittedPane(*doc().m_pMosaic, pane));
    testing_support::MaybeScreenshot(&frame(), std::string(road.shot) + "_end");
    EXPECT_EQ(doc().m_busy, 0);
  }
}
