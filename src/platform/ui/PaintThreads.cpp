#include "platform/ui/PaintThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace platform {
namespace {

// More gains a paint little: the program's own work has threads of its own.
constexpr int kMostThreads = 4;
// A fill's spans and a conversion's rows take a few kilobytes.
constexpr int kStackBytes = 1 << 20;
// How long start-up waits for threads that may never come.
constexpr int kStartMs = 2000;

}  // namespace

void StartPaintThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
  pool->setStackSize(kStackBytes);
  // Idle threads stay, and no more are ever asked for.
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(threads);
  // Tasks that wait for each other land on threads of their own. The
  // state is shared: a task whose thread was late still finds it.
  struct Meeting {
    QSemaphore arrived, leave;
  };
  auto meeting = std::make_shared<Meeting>();
  for (int i = 0; i < threads; ++i)
    pool->start([meeting] {
      meeting->arrived.release();
      meeting->leave.acquire();
    });
  meeting->arrived.tryAcquire(threads, kStartMs);
  meeting->leave.release(threads);
}

}  // namespace platform
