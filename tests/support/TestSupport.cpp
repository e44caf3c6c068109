/*
 * Implements the shared test helpers: scratch folders made with mkdtemp and removed recursively, a
 * temporary TMPDIR redirection, a watchdog for calls that may block on a FIFO, a checker that
 * throws at each idle pass of a load in turn, and direct access to 3-byte BGR pixels of image
 * layers.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace testing_support {

// mkdtemp needs a writable NUL-terminated buffer ending in XXXXXX, which it rewrites to the folder
// it creates; throwing on failure means no object ever holds an empty path.
ScratchDir::ScratchDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "lumarc-test-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload swallows removal failures, since a destructor must not throw.
  std::filesystem::remove_all(path_, ec);
}

int ExpectTheIdleErrorComesOutAtEveryPass(const std::function<bool(platform::Checkpoint*)>& load) {
  using namespace std::chrono_literals;
  int passes = 0;
  platform::Checkpoint whole(nullptr, [&] { ++passes; }, 0ms);
  if (!load(&whole)) {
    ADD_FAILURE() << "the load without an error";
    return 0;
  }
  // Example: a first load that counts 3 passes leads to three more loads, throwing at call 1, then
  // 2, then 3.
  for (int at = 1; at <= passes; ++at) {
    SCOPED_TRACE("pass " + std::to_string(at));
    int calls = 0;
    platform::Checkpoint throwing(nullptr, [&] {
      if (++calls == at) throw std::runtime_error("idle");
    }, 0ms);
    EXPECT_THROW(load(&throwing), std::runtime_error);
    // The lambda counts before comparing, so a count above `at` means the load caught the error
    // and kept reaching its checkpoint.
    EXPECT_EQ(calls, at) << "the load ended there";
  }
  return passes;
}

// dir_ is built before this body runs, so its folder exists when TMPDIR is pointed at it; unset
// and empty are told apart so the destructor restores exactly what was there.
ScopedTmpDir::ScopedTmpDir() {
  if (const char* old = std::getenv("TMPDIR")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  setenv("TMPDIR", dir_.path().c_str(), 1);
}

ScopedTmpDir::~ScopedTmpDir() {
  if (hadPrevious_) {
    setenv("TMPDIR", previous_.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

bool ReturnsWithoutWaitingOnFifo(const std::string& fifo, const std::function<void()>& call,
                                 std::chrono::milliseconds limit) {
  // mkfifo fails when the path already exists, which throws here.
  if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + fifo);
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool released = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (finished.wait_for(lock, limit, [&] { return done; })) return;
    released = true;
    // A writer that comes and goes lets a waiting open() return and a waiting
    // read() see the end; repeated until the call is over.
    while (!done) {
      lock.unlock();
      // A non-blocking write-only open succeeds only while a reader holds the FIFO open; the lock
      // is dropped around it so the main thread can set done.
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lock.lock();
    }
  });
  call();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  finished.notify_all();
  watchdog.join();
  // False as soon as the watchdog stepped in, even if the call would have returned by itself
  // later.
  return !released;
}

Bgr PixelAt(const CRkImage& img, const LayerBuffer& layer, int x, int y) {
  // Rows are Stride bytes apart and each pixel takes 3 bytes in B, G, R order; x and y must lie
  // inside the image, as nothing is checked.
  const BYTE* p = layer.get() + img.Stride() * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
  return Bgr{p[0], p[1], p[2]};
}

void SetPixel(const CRkImage& img, LayerBuffer& layer, int x, int y, Bgr c) {
  BYTE* p = layer.get() + img.Stride() * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
  // The int is converted to BYTE modulo 256, so 300 is stored as 44.
  p[0] = static_cast<BYTE>(c.b);
  p[1] = static_cast<BYTE>(c.g);
  p[2] = static_cast<BYTE>(c.r);
}

std::unique_ptr<CRkImage> MakePatternImage(int width, int height, unsigned seed) {
  // A fixed seed repeats the same sequence; the braced list draws b, g, r left to right, three
  // draws per pixel in row order.
  std::mt19937 gen(seed);
  return MakeImage(width, height, [&](int, int) {
    return Bgr{static_cast<int>(gen() % 256), static_cast<int>(gen() % 256), static_cast<int>(gen() % 256)};
  });
}

std::vector<BYTE> LayerBytes(const CRkImage& img, const LayerBuffer& layer) {
  if (!layer) return {};
  return std::vector<BYTE>(layer.get(), layer.get() + img.LayerSize());
}

// Averaging happens only when the tile is larger both ways: a 200x100 tile into 150x120 is smaller
// in height, so it goes bilinear.
std::vector<BYTE> TileAsTheMembersMakeIt(const std::string& path, int width, int height) {
  CRkImage tile;
  if (path.empty() || !tile.LoadFile(path)) return {};
  if (tile.width > width && tile.height > height) tile.ResizeAverage(width, height);
  else tile.ResizeBilinear(width, height);
  return LayerBytes(tile, tile.recordPixels);
}

}  // namespace testing_support
