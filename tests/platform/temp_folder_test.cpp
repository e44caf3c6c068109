// The private temporary folder: its place, and one running copy per folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/TempFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::PrivateTempFolder;

namespace {

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0700;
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
