#pragma once
// Helpers shared by the tests: scratch folders, small pictures and pixel access.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/Checkpoint.h"
#include "platform/core/Messages.h"

namespace testing_support {

// A fresh empty folder under the system temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Points TMPDIR at a fresh folder of its own for its lifetime, so that test
// programs running side by side keep their temporary files apart.
class ScopedTmpDir {
 public:
  ScopedTmpDir();
  ~ScopedTmpDir();
  ScopedTmpDir(const ScopedTmpDir&) = delete;
  ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;
  std::string path() const { return dir_.path().string(); }

 private:
  ScratchDir dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// Makes a FIFO at `fifo` and runs `call`, which may try to read it. A call
// that waits there for a writer is released after `limit` by opening the
// FIFO's other end, so that a reader that blocks fails its test instead of
// hanging the suite. True when `call` returned without that help.
bool ReturnsWithoutWaitingOnFifo(const std::string& fifo, const std::function<void()>& call,
                                 std::chrono::milliseconds limit = std::chrono::seconds(5));

// Runs `load` once with a checkpoint whose idle work counts its calls, then
// once for each of them with idle work that throws at that call: every such
// load must end there, raising that error (a load the idle work ended is no
// unreadable file). `load` says whether it loaded. Returns the calls counted
// on the whole load (0 when it failed).
int ExpectTheIdleErrorComesOutAtEveryPass(const std::function<bool(platform::Checkpoint*)>& load);

// Collects the texts of the messages shown during its lifetime.
class ScopedMessages {
 public:
  ScopedMessages() : previous_(platform::SetMessageHandler([this](const std::string& t) { texts.push_back(t); })) {}
  ~ScopedMessages() { platform::SetMessageHandler(previous_); }
  ScopedMessages(const ScopedMessages&) = delete;
  ScopedMessages& operator=(const ScopedMessages&) = delete;
  std::vector<std::string> texts;

 private:
  platform::MessageHandler previous_;
};

struct Bgr {
  int b, g, r;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};

// Pixel (x, buffer row y) of a layer.
Bgr PixelAt(const CRkImage& img, const LayerBuffer& layer, int x, int y);
void SetPixel(const CRkImage& img, LayerBuffer& layer, int x, int y, Bgr c);

// An image whose background holds a deterministic random pattern and whose
// record is a copy of it.
std::unique_ptr<CRkImage> MakePatternImage(int width, int height, unsigned seed = 1);
// The same with every pixel set by fn(x, buffer row y).
template <typename Fn>
std::unique_ptr<CRkImage> MakeImage(int width, int height, Fn fn) {
  auto img = std::make_unique<CRkImage>(width, height, 0, 0, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(*img, img->backPixels, x, y, fn(x, y));
  img->CopyBackgroundToOver();
  img->CopyOverToRecord();
  img->FreeOver();
  return img;
}

std::vector<BYTE> LayerBytes(const CRkImage& img, const LayerBuffer& layer);

// A poster tile's record as the image's own members make it: the file
// loaded, then block averages when it is larger both ways, bilinear
// otherwise; empty when the file cannot be loaded.
std::vector<BYTE> TileAsTheMembersMakeIt(const std::string& path, int width, int height);

}  // namespace testing_support
