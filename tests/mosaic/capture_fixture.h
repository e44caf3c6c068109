#pragma once
// The running application with the capture on a test clock and disk (the
// screen stays the offscreen platform's own unless a test replaces it), and a
// window that shows a known picture on that screen.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <string>

#include "frame/LumarcView.h"
#include "image/RkImage.h"
#include "mosaic/CaptureRecorder.h"
#include "support/AppFixture.h"

namespace capture_test {

// Time moves only when a test or a wait moves it; a wait lets the window
// system catch up as the real one does.
class TestClock : public mosaic::CaptureClock {
 public:
  long long NowMs() override { return now; }
  void StartTimer(int ms) override {
    timerOn = true;
    interval = ms;
  }
  void StopTimer() override { timerOn = false; }
  void Wait(int ms) override {
    now += ms;
    waited += ms;
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  long long now = 1000000;
  bool timerOn = false;
  int interval = 0;
  int waited = 0;
};

// Free space of every folder but the empty name.
class TestDisk : public mosaic::FreeSpaceSource {
 public:
  std::optional<std::uint64_t> AvailableBytes(const std::string& folder) override {
    if (folder.empty()) return std::nullopt;
    return bytes;
  }
  std::uint64_t bytes = std::uint64_t{11} << 29;  // 5.5 GiB
};

// A flat grey screen of the requested size, or none.
class TestScreen : public mosaic::ScreenGrabber {
 public:
  bool Grab(const RECT& r, CRkImage& image) override {
    ++grabs;
    if (refuse) return false;
    image.width = r.right - r.left;
    image.height = r.bottom - r.top;
    image.bytesPerPixel = 3;
    image.recordPixels = image.NewLayer();
    std::fill_n(image.recordPixels.get(), image.LayerSize(), BYTE{90});
    return true;
  }
  bool refuse = false;
  int grabs = 0;
};

// A frameless window at a known place of the screen showing red = 3 x and
// green = 3 y (x, y from its top left) over blue 100.
class PatternWindow : public QWidget {
 public:
  explicit PatternWindow(const QRect& geometry) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setGeometry(geometry);
    show();
    for (int i = 0; i < 100 && !(windowHandle() && windowHandle()->isExposed()); ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
    repaint();
    QCoreApplication::processEvents();
  }
  static QColor ColourAt(int x, int y) { return QColor((3 * x) % 256, (3 * y) % 256, 100); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage picture(size(), QImage::Format_RGB32);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) picture.setPixelColor(x, y, ColourAt(x, y));
    QPainter(this).drawImage(0, 0, picture);
  }
};

class CaptureTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    view().SetCaptureDevices({&clock, nullptr, &disk});
  }
  CLumarcView& view() { return *frame().MainView(); }
  // Runs one timer tick as the timer would.
  void Tick() {
    clock.now += view().m_intervalMs;
    view().OnTimer(1);
    QCoreApplication::processEvents();
  }

  TestClock clock;
  TestDisk disk;
};

}  // namespace capture_test
