/*
 * Tests the BMP open dialog: the text it gives for each bit depth, and the size lines for the
 * edited picture and for the selected file. The selected-file texts come from the header that
 * OnFileNameChange reads. A file it cannot read, or a named pipe, leaves the earlier texts in
 * place. DoModal takes its path, or a cancel, from the script queue.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "dialogs/CustomFileDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

namespace {

// A BMP header of the given size and depth, followed by a few bytes.
std::string WriteBmpHeader(const testing_support::ScratchDir& dir, const std::string& name, int w, int h, int bits) {
  // Sixty-four zero bytes hold a standard BMP file header and info header; fields the dialog does
  // not read stay zero.
  std::vector<unsigned char> b(64, 0);
  // Writes v little-endian into bytes at..at+3, so a width of 320 lands as 0x40, 0x01, 0, 0.
  auto le32 = [&](size_t at, int v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  // Pixel data offset 54 and info header size 40, then width and height at 18 and 22, one plane at
  // 26 and the bit count at 28.
  le32(10, 54);
  le32(14, 40);
  le32(18, w);
  le32(22, h);
  b[26] = 1;
  b[28] = static_cast<unsigned char>(bits);
  const std::string path = dir.File(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  return path;
}

}  // namespace

TEST(CustomFileDialog, DepthVerdicts) {
  // Depth 2 is not in the table, so its verdict is an empty string.
  const std::pair<int, const char*> cases[] = {{1, "2色：非対応形式です。"},
                                               {4, "16色：非対応形式です。"},
                                               {8, "256色：対応形式です。"},
                                               {16, "32000色：非対応形式です。"},
                                               {24, "24ビット色：対応形式です。"},
                                               {32, "32ビット色：非対応形式です。"},
                                               {2, ""}};
  for (auto [bits, text] : cases) EXPECT_EQ(CCustomFileDialog::DepthVerdict(bits), text) << bits;
}

using CustomFileDialogTest = testing_support::AppTest;

TEST_F(CustomFileDialogTest, ShowsTheSelectedFileBesideTheEditedPicture) {
  // A 640 x 480 current picture gives the first size line its numbers.
  CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(640, 480, 0, 0, 0));
  testing_support::ScratchDir dir;
  CCustomFileDialog dlg(true, "", "", "bmpファイル(*.bmp)|*.bmp||");
  EXPECT_EQ(dlg.PictureSizeText(), "現在編集中の画像サイズは    Width = 640 pixels , Length = 480 pixels");
  dlg.OnFileNameChange(WriteBmpHeader(dir, "m16.bmp", 320, 200, 16));
  EXPECT_EQ(dlg.DepthText(), "32000色：非対応形式です。");
  EXPECT_EQ(dlg.FileSizeText(), "選択されている画像サイズは   Width = 320 pixels , Length = 200 pixels");
  // An unlisted depth leaves the verdict; an unreadable file changes nothing.
  dlg.OnFileNameChange(WriteBmpHeader(dir, "m2.bmp", 10, 10, 2));
  EXPECT_EQ(dlg.DepthText(), "32000色：非対応形式です。");
  EXPECT_EQ(dlg.FileSizeText(), "選択されている画像サイズは   Width = 10 pixels , Length = 10 pixels");
  // An unreadable path keeps the size line from m2.bmp.
  dlg.OnFileNameChange(dir.File("missing.bmp"));
  EXPECT_EQ(dlg.FileSizeText(), "選択されている画像サイズは   Width = 10 pixels , Length = 10 pixels");
  dlg.resize(700, 500);
  dlg.show();
  testing_support::MaybeScreenshot(&dlg, "custom_file_dialog");
}

TEST_F(CustomFileDialogTest, AFifoChangesNothingAndIsNotWaitedOn) {
  testing_support::ScratchDir dir;
  CCustomFileDialog dlg(true, "", "", "bmpファイル(*.bmp)|*.bmp||");
  dlg.OnFileNameChange(WriteBmpHeader(dir, "m24.bmp", 320, 200, 24));
  const std::string fifo = dir.File("pipe.bmp");
  // The call must return while no writer has opened the pipe, and it leaves the 24-bit texts.
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo, [&] { dlg.OnFileNameChange(fifo); }));
  EXPECT_EQ(dlg.DepthText(), "24ビット色：対応形式です。");
  EXPECT_EQ(dlg.FileSizeText(), "選択されている画像サイズは   Width = 320 pixels , Length = 200 pixels");
}

TEST_F(CustomFileDialogTest, TakesItsFileFromTheScript) {
  testing_support::ScratchDir dir;
  const std::string path = WriteBmpHeader(dir, "mask.bmp", 8, 8, 24);
  // Queued before DoModal, so the dialog returns IDOK with this path and reads its header as a
  // selection.
  platform::Script::Instance().QueueFile(path);
  CCustomFileDialog dlg(true, "", "", "bmpファイル(*.bmp)|*.bmp||");
  ASSERT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.GetPathName(), path);
  EXPECT_EQ(dlg.DepthText(), "24ビット色：対応形式です。");
  // A queued cancel makes the next DoModal return IDCANCEL.
  platform::Script::Instance().QueueCancel();
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
}
