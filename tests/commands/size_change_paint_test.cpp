// The commands that give the picture a new size, with both views painted and
// printed at every row of the work: whatever layer the main view shows, it
// is drawn at the size it has, never at the picture's new size. (Built with
// the sanitizers, any read past a layer is reported here.)
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Script.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"
#include "support/PaintingFrame.h"

using platform::Script;
using testing_support::LayerBytes;

namespace {

constexpr QRgb kGrey = 0xff808080;
// The picture every case starts from.
constexpr int kWidth = 48, kHeight = 30;

// A layer as it was, to tell what a view must show of it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<BYTE> bytes;

  // The colour of (x, y from the top), or grey outside the picture.
  QRgb At(int x, int y) const {
    if (x >= width || y >= height || bytes.empty()) return kGrey;
    const BYTE* p = bytes.data() + CRkImage::StrideOf(width) * static_cast<std::size_t>(height - 1 - y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
  }
};

Picture PictureOf(const CRkImage& image, const LayerBuffer& layer) {
  if (!layer) return {};
  return {image.width, image.height, LayerBytes(image, layer)};
}

// How many pixels of the top-left w x h of a view's picture differ from what
// expected gives; the first difference of all is described in first.
int Differences(QAbstractScrollArea* view, int w, int h, const std::function<QRgb(int, int)>& expected,
                std::string& first) {
  const QImage shot = testing_support::Shot(view);
  int count = 0;
  for (int y = 0; y < std::min(h, shot.height()); ++y)
    for (int x = 0; x < std::min(w, shot.width()); ++x) {
      const QRgb want = expected(x, y);
      const QRgb got = shot.pixel(x, y) | 0xff000000;
      if (got == want) continue;
      if (count++ == 0 && first.empty())
        first = QString("(%1, %2) shows %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(got & 0xffffff, 6, 16, QChar('0'))
                    .arg(want & 0xffffff, 6, 16, QChar('0'))
                    .toStdString();
    }
  return count;
}

}  // namespace

class SizeChangePaint : public testing_support::AppTest {
 protected:
  CRkImage& image() { return *doc().m_pImage; }
};

TEST_F(SizeChangePaint, EveryViewDrawsEachLayerAtItsOwnSizeWhileThePictureChangesSize) {
  struct Command {
    int id;
    const char* name;
    std::vector<std::pair<int, std::string>> answers;  // the dialog's controls; none: no dialog
    bool dialog;
    int width, height;  // the size it leaves
  };
  const Command commands[] = {
      {32967, "quarter turn clockwise", {}, false, kHeight, kWidth},
      {32968, "quarter turn counter-clockwise", {}, false, kHeight, kWidth},
      {33006, "resize, nearest", {{1192, "0"}, {1218, "30"}, {1219, "50"}, {1214, "0"}}, true, 30, 50},
      {33006, "resize, bilinear", {{1192, "0"}, {1218, "50"}, {1219, "20"}, {1214, "1"}}, true, 50, 20},
      {33007, "smooth reduction", {{1192, "0"}, {1218, "20"}, {1219, "12"}}, true, 20, 12},
      {33015, "horizontal roll", {}, true, 14, kHeight},  // 2 x trunc(48 / 2 pi)
      {33016, "vertical roll", {}, true, kWidth, 8},      // 2 x trunc(30 / 2 pi)
  };
  enum class Shows { kRecord, kBackground, kOver, kMask };
  struct Setup {
    const char* name;
    int displayMode;
    Shows shows;
    std::function<std::unique_ptr<CRkImage>()> make;
  };
  const Setup setups[] = {
      {"record", 4, Shows::kRecord, [] { return testing_support::MakePatternImage(kWidth, kHeight, 3); }},
      {"background", 1, Shows::kBackground, [] { return testing_support::MakePatternImage(kWidth, kHeight, 4); }},
      // As a new image of one colour leaves it: a background and no record.
      {"background only", 1, Shows::kBackground,
       [] { return std::make_unique<CRkImage>(kWidth, kHeight, 200, 40, 90); }},
      {"overlay", 2, Shows::kOver,
       [] {
         auto img = testing_support::MakePatternImage(kWidth, kHeight, 5);
         img->CopyRecordToOver();
         img->SetMaskLevel(100);
         return img;
       }},
      {"mask", 3, Shows::kMask,
       [] {
         auto img = testing_support::MakePatternImage(kWidth, kHeight, 6);
         img->CopyRecordToOver();
         img->SetMaskLevel(100);
         return img;
       }},
      // The blend of background and overlay through a mask that changed
      // since the last draw: the record is due to be recomposed.
      {"composite", 4, Shows::kRecord,
       [] {
         auto img = testing_support::MakePatternImage(kWidth, kHeight, 7);
         img->CopyRecordToOver();
         img->SetMaskLevel(100);
         return img;
       }},
  };

  // The right view shows a picture of its own all along.
  CLumarcDoc::ResetImage(doc().m_pMosaic, testing_support::MakePatternImage(20, 16, 9).release());
  const Picture mosaic = PictureOf(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  for (const Command& command : commands) {
    for (const Setup& setup : setups) {
      SCOPED_TRACE(std::string(command.name) + " from " + setup.name);
      CLumarcDoc::ResetImage(doc().m_pImage, setup.make().release());
      g_pView->m_displayMode = setup.displayMode;
      g_pView->UpdateZoom();
      g_pView->UpdateScrollSizes();
      g_pView->InvalidateAll();
      QCoreApplication::processEvents();
      // The background an effect reads: the picture as the step starts.
      const Picture source = image().recordPixels ? PictureOf(image(), image().recordPixels)
                                                  : PictureOf(image(), image().backPixels);
      if (command.dialog) {
        platform::ModalAnswer answer;
        answer.sets = command.answers;
        Script::Instance().QueueModal(answer);
      }

      int whileOldSize = 0;
      std::string firstMain, firstMosaic;
      int mainDifferences = 0, mosaicDifferences = 0;
      testing_support::PaintingFrame painting(frame(), [&] {
        const CRkImage& img = image();
        std::function<QRgb(int, int)> expected = [](int, int) { return kGrey; };
        Picture record;
        switch (setup.shows) {
          case Shows::kRecord:
            record = PictureOf(img, img.recordPixels);
            expected = [&](int x, int y) { return record.At(x, y); };
            break;
          case Shows::kBackground:
            // The effect's source, at the size it had.
            if (!img.IsBackgroundEmpty()) {
              expected = [&](int x, int y) { return source.At(x, y); };
              if ((img.width != source.width || img.height != source.height) && whileOldSize++ == 0)
                testing_support::MaybeScreenshot(&frame(),
                                                 std::string("size_change_") + command.name + " " + setup.name);
            }
            break;
          case Shows::kOver:
          case Shows::kMask:
            // Overlay and mask go with the old size.
            EXPECT_TRUE(setup.shows == Shows::kOver ? img.IsOverEmpty() : img.IsMaskEmpty());
            break;
        }
        const int w = std::max(kWidth, kHeight) + 8;
        mainDifferences += Differences(frame().MainView(), w, w, expected, firstMain);
        mosaicDifferences +=
            Differences(frame().MosaicView(), 30, 30, [&](int x, int y) { return mosaic.At(x, y); }, firstMosaic);
      });
      {
        platform::ScopedFrame scope(&painting);
        ASSERT_TRUE(Run(command.id));
      }
      EXPECT_GT(painting.pumps, 0);
      EXPECT_EQ(image().width, command.width);
      EXPECT_EQ(image().height, command.height);
      EXPECT_EQ(g_pView->m_displayMode, 4) << "the step shows its result";
      if (setup.shows == Shows::kBackground) {
        EXPECT_GT(whileOldSize, 0) << "painted while the sizes differ";
      }
      EXPECT_EQ(mainDifferences, 0) << firstMain;
      EXPECT_EQ(mosaicDifferences, 0) << firstMosaic;
    }
  }
}
