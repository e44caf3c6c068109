// The private temporary folder: its place, one running copy per folder, and
// what copies that never reached their end left there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/core/TempFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::PrivateTempFolder;

namespace {

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0700;
}

// Whether a running copy holds the folder: a lock taken on an open of its
// own conflicts with that copy's.
bool IsHeld(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

void Plant(const fs::path& file) { std::ofstream(file) << "left by an earlier run"; }

// What a caller writes into its folder, as the program's names are.
const std::vector<std::string> kLeftovers = {"tvk_*", ".save-??????"};

std::string Stem(const testing_support::ScopedTmpDir& tmp) {
  return tmp.path() + "/Zandoria-" + std::to_string(getuid());
}

// A file system that falls short, for the folders made while it is in force.
class FileSystem {
 public:
  explicit FileSystem(const platform::TempFolderCalls& calls) { platform::SetTempFolderCalls(&calls); }
  ~FileSystem() { platform::SetTempFolderCalls(nullptr); }
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
};

// No lock at all: NFS without its lock service, a kernel out of lock records.
platform::TempFolderCalls NoLocks() {
  return {[](int, int) {
            errno = ENOLCK;
            return -1;
          },
          nullptr};
}

// Every folder reported with one mode and owner, whatever was asked (vfat,
// exfat or CIFS mounted with dmask= or uid=, NFS mapping owners to nobody).
platform::TempFolderCalls Reporting(mode_t mode, uid_t owner) {
  return {nullptr, [=](int fd, struct stat* st) {
            const int result = fstat(fd, st);
            st->st_mode = (st->st_mode & S_IFMT) | mode;
            st->st_uid = owner;
            return result;
          }};
}

// A history step as the program writes it into its folder, and whether it
// reads back whole.
void WriteStep(const std::string& folder, const std::string& text) {
  std::ofstream(fs::path(folder) / "tvk_temp_0.tmp") << text;
}
std::string ReadStep(const std::string& folder) {
  std::ifstream in(fs::path(folder) / "tvk_temp_0.tmp");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a run that reaches its end does: its files go, then its folder.
void End(PrivateTempFolder& folder) {
  std::error_code ec;
  fs::remove(fs::path(folder.path()) / "tvk_temp_0.tmp", ec);
  fs::remove(folder.path(), ec);
  folder = PrivateTempFolder();
}

}  // namespace

TEST(PrivateTempFolder, ARunningCopyKeepsItsFolderToItself) {
  testing_support::ScopedTmpDir tmp;
  const std::string shared = tmp.path() + "/Zandoria-" + std::to_string(getuid());
  {
    PrivateTempFolder first("Zandoria");
    EXPECT_EQ(first.path(), shared);
    EXPECT_TRUE(IsPrivateFolder(first.path()));
    // A second copy while the first runs: a folder of its own beside it.
    PrivateTempFolder second("Zandoria");
    EXPECT_FALSE(second.path().empty());
    EXPECT_NE(second.path(), shared);
    EXPECT_EQ(fs::path(second.path()).parent_path(), fs::path(tmp.path()));
    EXPECT_TRUE(IsPrivateFolder(second.path()));
    // Moving the hold keeps it.
    PrivateTempFolder moved = std::move(first);
    EXPECT_EQ(moved.path(), shared);
    PrivateTempFolder third("Zandoria");
    EXPECT_NE(third.path(), shared);
  }
  // The copy that held it has ended, leaving its folder: the next one takes it.
  PrivateTempFolder next("Zandoria");
  EXPECT_EQ(next.path(), shared);
}

TEST(PrivateTempFolder, AFolderThatIsNotPrivateIsLeftAlone) {
  testing_support::ScopedTmpDir tmp;
  const std::string shared = tmp.path() + "/Zandoria-" + std::to_string(getuid());
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  testing_support::ScratchDir elsewhere;
  const Case cases[] = {
      {"open to others", [&] { ASSERT_EQ(mkdir(shared.c_str(), 0755), 0); }},
      {"a link", [&] { fs::create_directory_symlink(elsewhere.path(), shared); }},
      {"a file", [&] { std::ofstream(shared) << "x"; }},
  };
  for (const Case& c : cases) {
    c.plant();
    PrivateTempFolder folder("Zandoria");
    EXPECT_FALSE(folder.path().empty()) << c.what;
    EXPECT_NE(folder.path(), shared) << c.what;
    EXPECT_TRUE(IsPrivateFolder(folder.path())) << c.what;
    fs::remove(shared);
  }
}

TEST(PrivateTempFolder, NoneWhenTheSystemFolderIsUnusable) {
  testing_support::ScopedTmpDir tmp;
  const std::string file = tmp.path() + "/plain-file";
  std::ofstream(file) << "x";
  setenv("TMPDIR", file.c_str(), 1);
  PrivateTempFolder folder("Zandoria");
  EXPECT_EQ(folder.path(), "");
}

TEST(PrivateTempFolder, WhatAnEndedRunLeftGoesBeforeTheFolderIsHandedOut) {
  testing_support::ScopedTmpDir tmp;
  testing_support::ScratchDir elsewhere;
  const fs::path folder = Stem(tmp);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const fs::path target = elsewhere.path() / "tvk_target";
  Plant(target);
  struct Entry {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool goes;
  };
  const auto file = [](const fs::path& p) { Plant(p); };
  const Entry entries[] = {
      {"tvk_temp_2.tmp", file, true},
      {"tvk_temp_3.tmp", file, true},
      {"tvk_temp_-1.tmp", file, true},
      {"tvk_temp_1.tmp.part", file, true},
      {".save-Ab12Cd", file, true},
      {"notes.txt", file, false},
      {".save-Ab12Cde", file, false},
      {"tvk_link", [&](const fs::path& p) { fs::create_symlink(target, p); }, false},
      {"tvk_dir",
       [](const fs::path& p) {
         fs::create_directory(p);
         Plant(p / "tvk_temp_4.tmp");
       },
       false},
      {"tvk_fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
  };
  std::set<std::string> staying;
  for (const Entry& e : entries) {
    e.make(folder / e.name);
    if (!e.goes) staying.insert(e.name);
  }
  PrivateTempFolder taken("Zandoria", kLeftovers);
  ASSERT_EQ(taken.path(), folder.string());
  EXPECT_EQ(NamesIn(folder), staying);
  EXPECT_TRUE(fs::exists(target)) << "a link is not followed";
  EXPECT_TRUE(fs::exists(folder / "tvk_dir" / "tvk_temp_4.tmp")) << "a folder is not entered";
}

TEST(PrivateTempFolder, AFolderARunningCopyHoldsIsNotTouched) {
  testing_support::ScopedTmpDir tmp;
  PrivateTempFolder first("Zandoria", kLeftovers);
  ASSERT_EQ(first.path(), Stem(tmp));
  Plant(fs::path(first.path()) / "tvk_temp_2.tmp");
  // A second copy beside it: a fresh folder, held as the first is.
  PrivateTempFolder second("Zandoria", kLeftovers);
  ASSERT_NE(second.path(), first.path());
  EXPECT_TRUE(IsPrivateFolder(second.path()));
  EXPECT_TRUE(IsHeld(second.path()));
  Plant(fs::path(second.path()) / "tvk_temp_2.tmp");
  // A third while both run: it touches neither.
  PrivateTempFolder third("Zandoria", kLeftovers);
  EXPECT_NE(third.path(), first.path());
  EXPECT_NE(third.path(), second.path());
  EXPECT_EQ(NamesIn(first.path()), std::set<std::string>{"tvk_temp_2.tmp"});
  EXPECT_EQ(NamesIn(second.path()), std::set<std::string>{"tvk_temp_2.tmp"});
}

TEST(PrivateTempFolder, FreshFoldersOfEndedCopiesAreClearedHeldOnesStay) {
  // Whether the run that clears takes the folder of the fixed name or, while
  // another copy holds that, a fresh one.
  for (const bool mainHeld : {false, true}) {
    SCOPED_TRACE(mainHeld ? "the fixed folder held" : "the fixed folder free");
    testing_support::ScopedTmpDir tmp;
    testing_support::ScratchDir elsewhere;
    const std::string stem = Stem(tmp);
    PrivateTempFolder holder;
    if (mainHeld) holder = PrivateTempFolder("Zandoria", kLeftovers);
    // A copy beside the holder or the fixed folder, running still.
    PrivateTempFolder running("Zandoria", kLeftovers);
    if (!mainHeld) {
      // The fixed folder went to `running`: a fresh one of a copy that runs.
      holder = std::move(running);
      running = PrivateTempFolder("Zandoria", kLeftovers);
    }
    ASSERT_NE(running.path(), stem);
    Plant(fs::path(running.path()) / "tvk_temp_2.tmp");
    if (!mainHeld) holder = PrivateTempFolder();  // the fixed folder's copy has ended
    const auto fresh = [&](const char* suffix, mode_t mode) {
      const fs::path p = stem + suffix;
      EXPECT_EQ(mkdir(p.c_str(), mode), 0) << p;
      chmod(p.c_str(), mode);
      Plant(p / "tvk_temp_0.tmp");
      Plant(p / ".save-xY7z90");
      return p;
    };
    const fs::path onlyOurs = fresh("-copy-abc123", 0700);
    const fs::path withMore = fresh("-copy-DEF456", 0700);
    Plant(withMore / "notes.txt");
    const fs::path shortName = fresh("-copy-abc12", 0700);
    const fs::path openToOthers = fresh("-copy-opn789", 0755);
    // Unheld folders: of a copy whose locks failed, and of the program before
    // it held its fresh folders. Either may still be in use.
    const fs::path unheld = fresh("-nolock-ghi789", 0700);
    const fs::path older = fresh("-old123", 0700);
    fs::create_directory_symlink(elsewhere.path(), stem + "-copy-lnk000");
    Plant(elsewhere.path() / "tvk_temp_0.tmp");

    PrivateTempFolder sweeper("Zandoria", kLeftovers);
    EXPECT_EQ(sweeper.path() == stem, !mainHeld);
    EXPECT_FALSE(fs::exists(onlyOurs));
    EXPECT_EQ(NamesIn(withMore), std::set<std::string>{"notes.txt"});
    const std::set<std::string> untouched{"tvk_temp_0.tmp", ".save-xY7z90"};
    EXPECT_EQ(NamesIn(shortName), untouched) << "not a name a copy makes";
    EXPECT_EQ(NamesIn(openToOthers), untouched) << "not private";
    EXPECT_EQ(NamesIn(unheld), untouched) << "unheld";
    EXPECT_EQ(NamesIn(older), untouched) << "unheld, of the program before";
    EXPECT_EQ(NamesIn(elsewhere.path()), std::set<std::string>{"tvk_temp_0.tmp"}) << "a link";
    EXPECT_EQ(NamesIn(running.path()), std::set<std::string>{"tvk_temp_2.tmp"}) << "held by a running copy";
    EXPECT_TRUE(IsHeld(running.path()));
  }
}

TEST(PrivateTempFolder, AFolderInUseIsNeverTakenForAStaleOne) {
  // Where the fixed name stands when a copy's lock fails.
  enum class Fixed { kFree, kHeld, kALink };
  const struct {
    const char* what;
    Fixed fixed;
  } cases[] = {{"the fixed folder free", Fixed::kFree},
               {"the fixed folder held", Fixed::kHeld},
               {"a link at the fixed name", Fixed::kALink}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScratchDir elsewhere;
    testing_support::ScopedTmpDir tmp;
    const std::string stem = Stem(tmp);
    PrivateTempFolder holder;
    if (c.fixed == Fixed::kHeld) holder = PrivateTempFolder("Zandoria", kLeftovers);
    if (c.fixed == Fixed::kALink) fs::create_directory_symlink(elsewhere.path(), stem);
    // One copy's lock fails, as with ENOLCK; the locks of the others work.
    PrivateTempFolder unheld;
    {
      FileSystem noLocks(NoLocks());
      unheld = PrivateTempFolder("Zandoria", kLeftovers);
    }
    ASSERT_FALSE(unheld.path().empty());
    ASSERT_NE(unheld.path(), stem);
    EXPECT_EQ(fs::path(unheld.path()).parent_path(), fs::path(tmp.path()));
    EXPECT_TRUE(IsPrivateFolder(unheld.path()));
    EXPECT_EQ(NamesIn(tmp.path()).size(), 2u) << "the fixed name and the copy's folder: a try that failed left none";
    WriteStep(unheld.path(), "unheld");
    // A copy of the program before, which held none of its fresh folders.
    const fs::path older = stem + "-Old123";
    ASSERT_EQ(mkdir(older.c_str(), 0700), 0);
    WriteStep(older.string(), "older");
    // Copies that can lock start beside them, each clearing what it takes
    // for ended copies' folders.
    PrivateTempFolder next("Zandoria", kLeftovers);
    PrivateTempFolder another("Zandoria", kLeftovers);
    for (const PrivateTempFolder* f : {&next, &another}) {
      ASSERT_FALSE(f->path().empty());
      EXPECT_NE(f->path(), unheld.path());
      EXPECT_TRUE(IsHeld(f->path()));
    }
    EXPECT_EQ(ReadStep(unheld.path()), "unheld");
    EXPECT_EQ(ReadStep(older.string()), "older");
    End(unheld);
    End(next);
    End(another);
  }
}

TEST(PrivateTempFolder, WhereTheFileSystemFallsShortEachStartHasAFolderAndLeavesNone) {
  const uid_t other = getuid() + 1;
  const struct {
    const char* what;
    platform::TempFolderCalls calls;
  } cases[] = {{"no locks", NoLocks()},
               {"every folder 0755", Reporting(0755, getuid())},
               {"every folder another user's", Reporting(0700, other)},
               {"every folder 0755 and another user's", Reporting(0755, other)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScopedTmpDir tmp;
    FileSystem fileSystem(c.calls);
    PrivateTempFolder first("Zandoria", kLeftovers);
    ASSERT_FALSE(first.path().empty());
    WriteStep(first.path(), "first");
    PrivateTempFolder second("Zandoria", kLeftovers);
    ASSERT_FALSE(second.path().empty());
    EXPECT_NE(second.path(), first.path());
    WriteStep(second.path(), "second");
    EXPECT_EQ(ReadStep(first.path()), "first") << "the first copy's files survive the second's start";
    EXPECT_EQ(ReadStep(second.path()), "second");
    End(first);
    End(second);
    for (int start = 0; start < 20; ++start) {
      PrivateTempFolder folder("Zandoria", kLeftovers);
      ASSERT_FALSE(folder.path().empty()) << start;
      WriteStep(folder.path(), "step of start " + std::to_string(start));
      EXPECT_EQ(ReadStep(folder.path()), "step of start " + std::to_string(start));
      End(folder);
    }
    const std::set<std::string> left = NamesIn(tmp.path());
    EXPECT_LE(left.size(), 1u);
    for (const std::string& name : left) EXPECT_TRUE(fs::is_empty(fs::path(tmp.path()) / name)) << name;
  }
}

TEST(PrivateTempFolder, ARelativeTemporaryDirectoryIsTakenFromWhereTheProgramStarts) {
  testing_support::ScopedTmpDir tmp;
  testing_support::ScratchDir start, later, gone;
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  const std::string inside = (start.path() / "t").string();
  ASSERT_EQ(mkdir(inside.c_str(), 0700), 0);
  const std::string stem = inside + "/Zandoria-" + std::to_string(getuid());
  for (const char* relative : {"t", "./t", "t/"}) {
    SCOPED_TRACE(relative);
    fs::current_path(start.path());
    setenv("TMPDIR", relative, 1);
    const std::string base = platform::SystemTempDirectory();
    PrivateTempFolder folder("Zandoria", kLeftovers);
    // A file dialog moves the current folder.
    fs::current_path(later.path());
    EXPECT_TRUE(fs::path(base).is_absolute()) << base;
    EXPECT_TRUE(fs::equivalent(base, inside, ec)) << base;
    EXPECT_TRUE(fs::equivalent(folder.path(), stem, ec)) << folder.path();
    WriteStep(folder.path(), "step");
    EXPECT_EQ(ReadStep(folder.path()), "step");
    End(folder);
    EXPECT_FALSE(fs::exists(stem));
    EXPECT_TRUE(fs::is_empty(later.path()));
  }
  // Where the current folder has gone, a relative one leads nowhere.
  fs::current_path(gone.path());
  fs::remove(gone.path());
  setenv("TMPDIR", "t", 1);
  EXPECT_EQ(platform::SystemTempDirectory(), "");
  EXPECT_EQ(PrivateTempFolder("Zandoria").path(), "");
  fs::current_path(before.empty() ? fs::path("/") : before, ec);
}
