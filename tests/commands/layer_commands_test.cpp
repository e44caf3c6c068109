// The layer commands without a menu item, through the command router: what
// each does to the layers (against the layer operation run directly), the
// layer the main view then shows, the files they open and their messages.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/BmpFiles.h"
#include "frame/LumarcView.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

constexpr char kCannotOpen[] = "画像ファイルを開くことができませんでした。";
constexpr char kNoBackground[] = "背景画像が存在しません。\nまず背景画像を読み込んでください。";

// The disc as written out in rows of 3, 5, 7, 9, 9, 9, 7, 5 and 3 ones.
std::vector<short> Disc() {
  std::vector<short> k;
  for (int ones : {3, 5, 7, 9, 9, 9, 7, 5, 3})
    for (int x = 0; x < 9; ++x) k.push_back(x >= (9 - ones) / 2 && x < (9 + ones) / 2 ? 1 : 0);
  return k;
}

// A picture with all four layers: background and record one pattern, the
// overlay another, the mask 100.
std::unique_ptr<CRkImage> Layered(int w, int h) {
  auto img = testing_support::MakePatternImage(w, h, 3);
  auto over = testing_support::MakePatternImage(w, h, 4);
  img->overPixels = img->NewLayer();
  std::copy_n(over->recordPixels.get(), img->LayerSize(), img->overPixels.get());
  img->SetMaskLevel(100);
  return img;
}

struct Layers {
  std::vector<BYTE> record, back, over, mask;
  friend bool operator==(const Layers&, const Layers&) = default;
};
Layers LayersOf(const CRkImage& i) {
  return {LayerBytes(i, i.recordPixels), LayerBytes(i, i.backPixels), LayerBytes(i, i.overPixels),
          LayerBytes(i, i.maskPixels)};
}

}  // namespace

class LayerCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  int DisplayMode() { return g_pView->m_displayMode; }
  // The main view painted now, so that a stale record is recomposed.
  void Paint() { g_pView->viewport()->repaint(); }
  const std::vector<std::string>& messages() { return Script::Instance().messages(); }
  void ExpectNoHistory() {
    EXPECT_EQ(doc().m_historyPos, -1);
    EXPECT_EQ(doc().m_historyLast, -1);
    EXPECT_EQ(frame().GetListCount(), 0);
    EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  }
  std::string File(const std::string& name) { return (fs::path(tmp_.path()) / name).string(); }
};

TEST_F(LayerCommands, EachCommandWithoutADialogDoesItsLayerOperation) {
  const std::vector<short> disc = Disc();
  struct Case {
    int id;
    int displayMode;  // 0: the view keeps the layer it showed
    std::function<void(CRkImage&)> direct;
  };
  const Case cases[] = {
      {32798, 2, [](CRkImage& i) { i.CopyBackgroundToOver(); }},
      {32810, 2, [](CRkImage& i) { i.ChangeOverRGB(100, 50, 200); }},
      {32811, 2, [](CRkImage& i) { i.ChangeOverCMY(0, 0, 200); }},
      {32813, 2, [](CRkImage& i) { i.ChangeOverHSB(100, 50, 30); }},
      {32814, 2, [](CRkImage& i) { i.ColorOverAverage(100, 200, 250); }},
      {32815, 2, [&](CRkImage& i) { i.ConvolveOver(disc.data(), 9, 57); }},
      {32774, 0, [&](CRkImage& i) { i.Convolve(disc.data(), 9, 57); }},
      {32799, 4, [](CRkImage& i) { i.SetMaskVerticalGradient(0, i.height - 1, 0, 255); }},
      {32800, 4, [](CRkImage& i) { i.SetMaskVerticalGradient(0, i.height - 1, 255, 0); }},
      {32801, 4, [](CRkImage& i) { i.SetMaskHorizontalGradient(0, i.width - 1, 0, 255); }},
      {32802, 4, [](CRkImage& i) { i.SetMaskHorizontalGradient(0, i.width - 1, 255, 0); }},
      {1, 4,
       [](CRkImage& i) {
         i.CopyBackgroundToOver();
         i.SetMaskLevel(255);
       }},
      {32857, 0, [](CRkImage& i) { i.LightenOver(); }},
  };
  for (const Case& c : cases) {
    SetPicture(Layered(37, 23));
    auto expected = Layered(37, 23);
    c.direct(*expected);
    g_pView->m_displayMode = 3;
    ASSERT_TRUE(Run(c.id)) << c.id;
    // Shown as the record, the stale blend is recomposed by the paint.
    Paint();
    if (c.displayMode == 4) expected->Compose();
    EXPECT_TRUE(LayersOf(image()) == LayersOf(*expected)) << c.id;
    EXPECT_NE(LayersOf(image()), LayersOf(*Layered(37, 23))) << c.id << " changed nothing";
    EXPECT_EQ(DisplayMode(), c.displayMode ? c.displayMode : 3) << c.id;
    EXPECT_TRUE(frame().IsFrameEnabled()) << c.id;
  }
  EXPECT_TRUE(messages().empty());
  ExpectNoHistory();
}

TEST_F(LayerCommands, OverlayColoursByHand) {
  // Red 10, green 20, blue 30: RGB adds (100, 50, 200); CMY (0, 0, 200)
  // adds 200 to red and green and takes 600 from blue.
  struct Case {
    int id;
    Bgr expected;
  };
  for (const Case& c : {Case{32810, {230, 70, 110}}, Case{32811, {0, 220, 210}}}) {
    auto img = MakeImage(4, 3, [](int, int) { return Bgr{30, 20, 10}; });
    img->CopyBackgroundToOver();
    SetPicture(std::move(img));
    ASSERT_TRUE(Run(c.id));
    EXPECT_EQ(PixelAt(image(), image().overPixels, 2, 1), c.expected) << c.id;
  }
}

TEST_F(LayerCommands, DiscBlurSpreadsOnePixelOverFiftySevenCells) {
  // 255 / 57 = 4.47: 57 cells of 4 around the bright pixel, nothing else.
  // (The overlay's blur works in place, so there the pixel runs on.)
  auto bright = [](int x, int y) { return x == 10 && y == 10 ? Bgr{255, 255, 255} : Bgr{0, 0, 0}; };
  auto count = [&](const LayerBuffer& layer) {
    int fours = 0, others = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 21; ++x) {
        const Bgr p = PixelAt(image(), layer, x, y);
        if (p == Bgr{4, 4, 4}) {
          ++fours;
          EXPECT_LE((x - 10) * (x - 10) + (y - 10) * (y - 10), 17) << x << "," << y;
        } else if (p != Bgr{0, 0, 0}) {
          ++others;
        }
      }
    return std::pair(fours, others);
  };
  SetPicture(MakeImage(21, 21, bright));
  ASSERT_TRUE(Run(32774));
  EXPECT_EQ(count(image().recordPixels), std::pair(57, 0));
}

TEST_F(LayerCommands, MaskGradientsRunFromTheBottomAndTheLeft) {
  struct Case {
    int id;
    int firstX, firstY, lastX, lastY;  // column and buffer row of level 0 and of 255
  };
  const Case cases[] = {{32799, 5, 0, 5, 10}, {32800, 5, 10, 5, 0}, {32801, 0, 5, 12, 5}, {32802, 12, 5, 0, 5}};
  for (const Case& c : cases) {
    SetPicture(Layered(13, 11));
    ASSERT_TRUE(Run(c.id));
    EXPECT_EQ(PixelAt(image(), image().maskPixels, c.firstX, c.firstY), (Bgr{0, 0, 0})) << c.id;
    EXPECT_EQ(PixelAt(image(), image().maskPixels, c.lastX, c.lastY), (Bgr{255, 255, 255})) << c.id;
    // Halfway: 255 x 5 / 10 = 127.5, truncated; 255 x 6 / 12 likewise.
    EXPECT_EQ(PixelAt(image(), image().maskPixels, (c.firstX + c.lastX) / 2,
                      (c.firstY + c.lastY) / 2),
              (Bgr{127, 127, 127}))
        << c.id;
  }
}

TEST_F(LayerCommands, WithoutTheirLayersTheCommandsDoNothing) {
  // No overlay: the overlay commands end silently (the layer operations
  // alone would complain).
  SetPicture(MakeImage(9, 7, [](int x, int y) { return Bgr{x * 20, y * 30, 99}; }));
  const Layers before = LayersOf(image());
  g_pView->m_displayMode = 1;
  for (int id : {32810, 32811, 32813, 32814, 32815}) {
    ASSERT_TRUE(Run(id));
    EXPECT_TRUE(LayersOf(image()) == before) << id;
    EXPECT_EQ(DisplayMode(), 1) << id;
  }
  // No background: the blur and the lightening read one; the mask and
  // overlay pictures need one and say so before any file dialog.
  image().FreeBackground();
  const Layers noBackground = LayersOf(image());
  for (int id : {32774, 32857}) {
    ASSERT_TRUE(Run(id));
    EXPECT_TRUE(LayersOf(image()) == noBackground) << id;
  }
  for (int id : {32780, 32782}) ASSERT_TRUE(Run(id));
  EXPECT_EQ(messages(), (std::vector<std::string>(2, kNoBackground)));
  // No picture at all: nothing happens and nothing breaks.
  CLumarcDoc::ResetImage(doc().m_pImage);
  for (int id : {1, 32774, 32798, 32799, 32800, 32801, 32802, 32810, 32811, 32813, 32814, 32815, 32857})
    ASSERT_TRUE(Run(id)) << id;
  for (int id : {32780, 32782}) ASSERT_TRUE(Run(id));
  EXPECT_EQ(messages().size(), 4u);
  EXPECT_EQ(doc().m_pImage, nullptr);
  ExpectNoHistory();
}

TEST_F(LayerCommands, OpenBackgroundMakesANewLayeredImage) {
  const std::string path = File("back.bmp");
  bmp_files::WriteBmp(path, 30, 20, 24, [](int x, int y) { return Bgr{x * 8, y * 12, 200}; });
  SetPicture(Layered(5, 5));
  g_pView->m_displayMode = 4;
  Script::Instance().QueueFile(path);
  ASSERT_TRUE(Run(32771));
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(image().width, 30);
  EXPECT_EQ(image().height, 20);
  EXPECT_EQ(PixelAt(image(), image().backPixels, 3, 19), (Bgr{24, 228, 200}));
  EXPECT_EQ(PixelAt(image(), image().overPixels, 3, 19), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 3, 19), (Bgr{128, 128, 128}));
  EXPECT_EQ(DisplayMode(), 4);
  EXPECT_TRUE(messages().empty());
  // Then the vertical mask gradient: the bottom row shows the background,
  // the top row the white overlay.
  ASSERT_TRUE(Run(32799));
  Paint();
  ASSERT_TRUE(image().recordPixels);
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 3, 0), (Bgr{24, 0, 200}));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 3, 19), (Bgr{255, 255, 255}));
  ExpectNoHistory();
}

TEST_F(LayerCommands, APictureTheBackgroundReaderRefusesKeepsTheCurrentImage) {
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
  auto grey = [](int x, int y) { return Bgr{x + y, 0, 0}; };
  files.push_back({"eight.bmp", bmp_files::Bmp(16, 8, 8, grey)});
  std::vector<unsigned char> cut = bmp_files::Bmp(16, 8, 24, grey);
  cut.resize(cut.size() - 10);
  files.push_back({"cut.bmp", cut});
  std::vector<unsigned char> huge = bmp_files::Bmp(2, 2, 24, grey);
  huge[18] = huge[19] = huge[20] = 0x7F;  // width 8 million
  files.push_back({"huge.bmp", huge});
  for (const auto& [name, bytes] : files) bmp_files::Write(File(name), bytes);
  ASSERT_TRUE(MakeImage(16, 8, grey)->SaveJpeg(File("photo.jpg")));
  SetPicture(Layered(6, 4));
  CRkImage* kept = doc().m_pImage;
  const Layers before = LayersOf(*kept);
  for (const char* name : {"eight.bmp", "cut.bmp", "huge.bmp", "photo.jpg", "missing.bmp"}) {
    Script::Instance().QueueFile(File(name));
    ASSERT_TRUE(Run(32771));
    EXPECT_EQ(doc().m_pImage, kept) << name;
  }
  EXPECT_EQ(messages(), (std::vector<std::string>(5, kCannotOpen)));
  EXPECT_TRUE(LayersOf(*kept) == before);
  // Cancel: nothing at all.
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(32771));
  EXPECT_EQ(doc().m_pImage, kept);
  EXPECT_EQ(messages().size(), 5u);
}

TEST_F(LayerCommands, MaskAndOverlayPictures) {
  SetPicture(Layered(16, 8));
  // An 8-bit mask: each index through the grey palette into all three bytes.
  bmp_files::WriteBmp(File("mask.bmp"), 16, 8, 8, [](int x, int y) { return Bgr{10 * x + y, 0, 0}; });
  Script::Instance().QueueFile(File("mask.bmp"));
  ASSERT_TRUE(Run(32780));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 7, 3), (Bgr{73, 73, 73}));
  EXPECT_EQ(DisplayMode(), 3);
  // A 24-bit overlay; the record is composed with it at once.
  bmp_files::WriteBmp(File("over.bmp"), 16, 8, 24, [](int x, int y) { return Bgr{x, y, 250}; });
  g_pView->m_displayMode = 4;
  Script::Instance().QueueFile(File("over.bmp"));
  ASSERT_TRUE(Run(32782));
  EXPECT_EQ(PixelAt(image(), image().overPixels, 7, 3), (Bgr{7, 3, 250}));
  EXPECT_EQ(DisplayMode(), 2);
  const Bgr b = PixelAt(image(), image().backPixels, 7, 3);
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 7, 3),
            (Bgr{(b.b * 182 + 7 * 73) / 255, (b.g * 182 + 3 * 73) / 255, (b.r * 182 + 250 * 73) / 255}));
  // Command id 1: the overlay is the background again, the mask 255.
  ASSERT_TRUE(Run(1));
  EXPECT_EQ(LayerBytes(image(), image().overPixels), LayerBytes(image(), image().backPixels));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 15, 7), (Bgr{255, 255, 255}));
  EXPECT_EQ(DisplayMode(), 4);
  EXPECT_TRUE(messages().empty());
}

TEST_F(LayerCommands, MaskOrOverlayFilesTheReadersRefuse) {
  SetPicture(Layered(16, 8));
  const Layers before = LayersOf(image());
  bmp_files::WriteBmp(File("small.bmp"), 8, 8, 24, [](int, int) { return Bgr{1, 2, 3}; });
  g_pView->m_displayMode = 4;
  // Another size: the reader's own message; the view shows the layer anyway.
  for (int id : {32780, 32782}) {
    Script::Instance().QueueFile(File("small.bmp"));
    ASSERT_TRUE(Run(id));
    EXPECT_EQ(DisplayMode(), id == 32780 ? 3 : 2);
  }
  // A file that cannot be opened at all.
  g_pView->m_displayMode = 4;
  for (int id : {32780, 32782}) {
    Script::Instance().QueueFile(File("missing.bmp"));
    ASSERT_TRUE(Run(id));
    EXPECT_EQ(DisplayMode(), 4);
  }
  const std::string size = "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。";
  EXPECT_EQ(messages(), (std::vector<std::string>{size, size, kCannotOpen, kCannotOpen}));
  EXPECT_TRUE(LayersOf(image()) == before);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(LayerCommands, NewSolidImageReplacesThePictureOnlyAfterOk) {
  SetPicture(Layered(40, 30));
  CRkImage* kept = doc().m_pImage;
  g_pView->m_displayMode = 4;
  // Cancel keeps the picture.
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(32797));
  EXPECT_EQ(doc().m_pImage, kept);
  EXPECT_EQ(DisplayMode(), 4);
  // OK with the size in the hidden edits and a colour from the button.
  doc().m_fillDlgNewImage = 0;
  Script::Instance().QueueSet(1055, "64");
  Script::Instance().QueueSet(1056, "48");
  Script::Instance().QueueSet(1057, "1");
  Script::Instance().QueueColor(0x336699);
  ASSERT_TRUE(Run(32797));
  EXPECT_EQ(doc().m_fillDlgNewImage, 1);
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(image().width, 64);
  EXPECT_EQ(image().height, 48);
  EXPECT_EQ(image().bytesPerPixel, 3);
  EXPECT_EQ(PixelAt(image(), image().backPixels, 63, 47), (Bgr{0x99, 0x66, 0x33}));
  EXPECT_TRUE(image().recordPixels == nullptr && image().IsOverEmpty() && image().IsMaskEmpty());
  EXPECT_EQ(DisplayMode(), 1);
  // The same size next time; the colour from the profile.
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(32797));
  EXPECT_EQ(image().width, 64);
  EXPECT_EQ(PixelAt(image(), image().backPixels, 0, 0), (Bgr{0x99, 0x66, 0x33}));
  ExpectNoHistory();
  // Without a picture the filter commands are offered again only after OK.
  CLumarcDoc::ResetImage(doc().m_pImage);
  EXPECT_FALSE(Enabled(32809));
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(32797));
  EXPECT_TRUE(Enabled(32809));
}
