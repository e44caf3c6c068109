// Pictures drawn through a QPainter: top-down, pixel for pixel, and without
// Qt's thread pool, which may be unable to start a thread (an address-space
// limit) and would then hold the paint for ever.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/PainterDC.h"

namespace {

// Keeps the global pool's only thread busy, so that nothing handed to the
// pool starts until Release(); the pool is as it was afterwards.
class BlockedThreadPool {
 public:
  BlockedThreadPool() : pool_(*QThreadPool::globalInstance()), maxThreads_(pool_.maxThreadCount()) {
    // Idle threads of earlier work would take what comes.
    pool_.waitForDone();
    pool_.setMaxThreadCount(1);
    pool_.start([this] {
      started_.release();
      release_.acquire();
    });
    started_.acquire();
  }
  ~BlockedThreadPool() {
    Release();
    pool_.waitForDone();
    pool_.setMaxThreadCount(maxThreads_);
  }
  BlockedThreadPool(const BlockedThreadPool&) = delete;
  BlockedThreadPool& operator=(const BlockedThreadPool&) = delete;

  // What was queued meanwhile runs now.
  void Release() {
    if (released_) return;
    released_ = true;
    release_.release();
  }
  QThreadPool& pool() { return pool_; }

 private:
  QThreadPool& pool_;
  const int maxThreads_;
  QSemaphore started_, release_;
  bool released_ = false;
};

// The colour of picture pixel (x, y from the top), the same nowhere near.
QRgb ColorAt(int x, int y) { return qRgb((x * 7 + y) & 255, (y * 5 + x / 3) & 255, (x ^ y) & 255); }

// A picture as the image layer hands it over: bottom-up rows of blue, green,
// red, each padded to 4 bytes (the padding not zero, so that it shows if
// read as pixels).
std::vector<BYTE> BottomUpBits(int w, int h) {
  const std::size_t stride = platform::BitmapStride(w);
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(h), 0xA5);
  for (int y = 0; y < h; ++y) {
    BYTE* row = bits.data() + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const QRgb c = ColorAt(x, y);
      row[3 * x] = static_cast<BYTE>(qBlue(c));
      row[3 * x + 1] = static_cast<BYTE>(qGreen(c));
      row[3 * x + 2] = static_cast<BYTE>(qRed(c));
    }
  }
  return bits;
}

TEST(PainterDCTest, DrawsLargePicturesTopDownWithoutQtsThreadPool) {
  constexpr QRgb kBack = 0xFF102030;
  constexpr int kLeft = 5, kTop = 3;
  struct Case {
    int width, height;
    QImage::Format target;
  };
  // Widths of every padding (1000, 1001, 1002, 999: 0, 1, 2 and 3 bytes);
  // the large ones well past the size Qt converts on its pool. A widget's
  // backing store is one of the two target formats.
  const Case cases[] = {
      {1000, 800, QImage::Format_RGB32},
      {1001, 800, QImage::Format_RGB32},
      {1002, 700, QImage::Format_RGB32},
      {999, 800, QImage::Format_ARGB32_Premultiplied},
      {1001, 800, QImage::Format_ARGB32_Premultiplied},
      {4, 3, QImage::Format_RGB32},
      {1, 1, QImage::Format_RGB32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " onto format " +
                 std::to_string(static_cast<int>(c.target)));
    const std::vector<BYTE> bits = BottomUpBits(c.width, c.height);
    // A margin of the background on every side.
    QImage target(c.width + kLeft + 4, c.height + kTop + 4, c.target);
    target.fill(kBack);

    BlockedThreadPool blocked;
    ASSERT_FALSE(blocked.pool().tryStart([] {})) << "the pool can start nothing";
    std::promise<void> drawn;
    std::future<void> finished = drawn.get_future();
    std::thread painting([&] {
      QPainter painter(&target);
      platform::PainterDC dc(painter);
      dc.DrawBitmap(kLeft, kTop, c.width, c.height, bits.data());
      painter.end();
      drawn.set_value();
    });
    const bool done = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A paint waiting on the pool goes on once it is free.
    blocked.Release();
    painting.join();
    ASSERT_TRUE(done) << "the paint waited for the thread pool";

    int wrong = 0;
    for (int y = 0; y < target.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
      for (int x = 0; x < target.width(); ++x) {
        const int px = x - kLeft, py = y - kTop;
        const bool inside = px >= 0 && py >= 0 && px < c.width && py < c.height;
        const QRgb expected = inside ? ColorAt(px, py) : kBack;
        if (line[x] != expected && ++wrong <= 5)
          ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << line[x] << " instead of " << expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
