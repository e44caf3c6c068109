// Qt's raster engine hands large fills and conversions to its global thread
// pool and waits for them: once the program has started, a paint must find
// the pool's threads already there, never start one (which a limit on
// processes or address space may refuse, holding the paint for ever).
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>
#include <filesystem>
#include <set>
#include <string>

#include "platform/ui/PaintThreads.h"

namespace {

std::set<std::string> ThreadsOfTheProcess() {
  std::set<std::string> ids;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(e.path().filename());
  return ids;
}

// What the program paints that Qt spreads over its pool: large gradient
// fills and antialiased lines, a 24-bit picture converted on its way, a
// smooth enlargement.
void PaintLarge() {
  QImage target(2000, 1500, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&target);
  QLinearGradient gradient(0, 0, 2000, 1500);
  gradient.setColorAt(0, Qt::red);
  gradient.setColorAt(1, Qt::blue);
  p.fillRect(target.rect(), gradient);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::green, 9));
  for (int i = 0; i < 50; ++i) p.drawLine(0, i * 30, 2000, 1500 - i * 30);
  QImage picture(1200, 900, QImage::Format_BGR888);
  picture.fill(Qt::darkCyan);
  p.drawImage(10, 10, picture);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(0, 0, 2000, 1500), picture);
  p.end();
  EXPECT_EQ(target.pixelColor(1990, 1490).alpha(), 255);
}

}  // namespace

TEST(PaintThreads, APaintAfterStartUpStartsNoThread) {
  platform::StartPaintThreads();
  QThreadPool* pool = QThreadPool::globalInstance();
  EXPECT_EQ(pool->expiryTimeout(), -1) << "idle threads stay";
  EXPECT_GE(pool->maxThreadCount(), 1);
  EXPECT_LE(pool->maxThreadCount(), 4);
  const std::set<std::string> before = ThreadsOfTheProcess();
  for (int round = 0; round < 3; ++round) PaintLarge();
  EXPECT_EQ(ThreadsOfTheProcess(), before);
  // Started again (a second window), it keeps what runs.
  platform::StartPaintThreads();
  PaintLarge();
  EXPECT_EQ(ThreadsOfTheProcess(), before);
}
