/*
 * Exercises the document inside the running application fixture, through its members and the
 * command router. The temporary-folder tests check how history snapshots are named, that the
 * folder is a real directory private to the user, that a symlink at the fixed name is passed over,
 * and what Stop removes at exit. The command-state tests set the image, composite mode and history
 * position directly, then read Enabled back for each command id. A child process checks that an
 * exit whose allocations all fail still ends normally.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commands/FilterCommands.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "resources/CommandIds.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::AppTest;

using DocumentTest = AppTest;

TEST_F(DocumentTest, HistoryFilesAreNamedByStep) {
  const std::string folder = doc().m_tempFolder;
  // The step number is printed with its sign, so step -1 gets a file name of its own.
  EXPECT_EQ(doc().GetHistoryFileName(0), folder + "/tvk_temp_0.tmp");
  EXPECT_EQ(doc().GetHistoryFileName(-1), folder + "/tvk_temp_-1.tmp");
  EXPECT_EQ(doc().GetHistoryFileName(12), folder + "/tvk_temp_12.tmp");
}

TEST_F(DocumentTest, TemporaryFolderIsPrivateToTheUser) {
  struct stat st {};
  // lstat does not follow links, so a symlink at the folder path fails S_ISDIR; the low nine mode
  // bits must be exactly 0700 and the owner must be this user.
  ASSERT_EQ(lstat(doc().m_tempFolder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(doc().m_tileTempFolder, doc().m_tempFolder);
}

TEST_F(DocumentTest, AForeignOrLinkedFolderIsNotUsed) {
  Stop();
  // This is the fixed name the first copy takes; a link to an unrelated scratch folder put there
  // must make the document choose another folder.
  const fs::path expected = fs::temp_directory_path() / ("Zandoria-" + std::to_string(getuid()));
  std::error_code ec;
  fs::remove_all(expected, ec);
  testing_support::ScratchDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), expected);
  Start({"lumarc"});
  EXPECT_NE(doc().m_tempFolder, expected.string());
  EXPECT_FALSE(doc().m_tempFolder.empty());
  // Stopping and removing the link, not its target, before starting again leaves the fixture with
  // a document on an ordinary folder.
  Stop();
  fs::remove(expected, ec);
  Start({"lumarc"});
}

TEST_F(DocumentTest, ExitRemovesSnapshotsAndTheEmptyFolder) {
  const std::string folder = doc().m_tempFolder;
  // With only steps 0 and 1 present, Stop leaves neither the files nor the folder.
  std::ofstream(doc().GetHistoryFileName(0)) << "x";
  std::ofstream(doc().GetHistoryFileName(1)) << "x";
  Stop();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DocumentTest, ExitKeepsTheFolderWhileFilesNotOfTheRunRemain) {
  // Step 2 written by someone else than the run.
  const std::string folder = doc().m_tempFolder;
  std::ofstream(doc().GetHistoryFileName(0)) << "x";
  std::ofstream(doc().GetHistoryFileName(2)) << "x";
  Stop();
  // Step 0 is removed but step 2 stays, and the folder with it; the test removes the folder
  // itself.
  EXPECT_TRUE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(folder + "/tvk_temp_0.tmp"));
  fs::remove_all(folder);
}

// FailAbove(0) makes allocations fail while the document is deleted; std::_Exit then ends the
// child at once, without static destructors or atexit handlers, so exit code 0 shows the delete
// returned. The empty pattern accepts any output.
TEST_F(DocumentTest, AnExitShortOfMemoryStillEnds) {
  // A document of its own, in a child process: an exit that cannot even
  // name its files ends the program all the same, its files left for the
  // next start to clear.
  EXPECT_EXIT(
      {
        auto* other = new CLumarcDoc;
        std::ofstream(other->GetHistoryFileName(0)) << "x";
        other->m_tileTempNames.push_back(other->TempFilePath("tvk_0_t.tmp"));
        {
          alloc_probe::FailAbove failing(0);
          delete other;
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(DocumentTest, FilterCommandsFollowImageAndCompositeMode) {
  struct Case {
    bool image;
    int composite;
    bool filter, compositeMode, compositeCommand;
  };
  // With a picture in mode 0, the filters and the mode command are enabled; in mode 1 only the
  // composite command is, with or without a picture.
  const Case cases[] = {
      {false, 0, false, false, false},
      {true, 0, true, true, false},
      {true, 1, false, false, true},
      {false, 1, false, false, true},
  };
  for (const Case& c : cases) {
    CLumarcDoc::ResetImage(doc().m_pImage, c.image ? new CRkImage(4, 4, 1, 2, 3) : nullptr);
    doc().m_compositeMode = static_cast<BYTE>(c.composite);
    EXPECT_EQ(Enabled(32809), c.filter);   // a blur
    EXPECT_EQ(Enabled(33077), c.filter);   // the last filter id
    EXPECT_EQ(Enabled(32886), c.compositeMode);
    EXPECT_EQ(Enabled(32887), c.compositeCommand);
    EXPECT_TRUE(Enabled(32771)) << "layer commands have no update handler";
  }
  // The mode is reset for later tests; the image pointer stays as the last case left it, null.
  doc().m_compositeMode = 0;
}

TEST_F(DocumentTest, EveryFilterIdIsRoutedOnce) {
  const auto& all = commands::AllFilterCommandIds();
  // 213 ids in all: 182 follow the filter rule and 26 have none, so 5 carry some other rule.
  EXPECT_EQ(all.size(), 66u + 147u);
  int filterRule = 0, none = 0;
  for (const auto& c : all) {
    EXPECT_TRUE(platform::CommandRouter::Instance().HasHandler(c.id)) << c.id;
    filterRule += c.rule == commands::UpdateRule::kFilter;
    none += c.rule == commands::UpdateRule::kNone;
  }
  EXPECT_EQ(none, 26);
  EXPECT_EQ(filterRule, 182);
}

TEST_F(DocumentTest, UndoAndRedoFollowTheHistoryPosition) {
  CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(2, 2, 0, 0, 0));
  struct Case {
    int pos, last;
    bool undo, redo;
  };
  // Undo needs a position above 0 and redo one below the last: 0/2 allows redo only, 1/2 both and
  // 2/2 undo only, while -1/-1 and 0/0 allow neither.
  const Case cases[] = {{-1, -1, false, false}, {0, 0, false, false}, {0, 2, false, true}, {1, 2, true, true},
                        {2, 2, true, false}};
  for (const Case& c : cases) {
    doc().m_historyPos = c.pos;
    doc().m_historyLast = c.last;
    EXPECT_EQ(Enabled(ids::ID_EDIT_UNDO), c.undo) << c.pos << "/" << c.last;
    EXPECT_EQ(Enabled(ids::ID_EDIT_REDO), c.redo) << c.pos << "/" << c.last;
  }
  // Both positions go back to -1, so later tests start with no history.
  doc().m_historyPos = doc().m_historyLast = -1;
}

TEST_F(DocumentTest, NewDocumentKeepsImagesAndTiles) {
  CLumarcDoc::ResetImage(doc().m_pMosaic, new CRkImage(2, 2, 0, 0, 0));
  doc().m_tilePaths = {"a"};
  doc().m_gridColumns = 3;
  // New keeps the mosaic, the tile list and the grid width as they were, and the window takes the
  // untitled title.
  ASSERT_TRUE(Run(ids::ID_FILE_NEW));
  EXPECT_NE(doc().m_pMosaic, nullptr);
  EXPECT_EQ(doc().m_tilePaths.size(), 1u);
  EXPECT_EQ(doc().m_gridColumns, 3);
  EXPECT_EQ(frame().windowTitle().toStdString(), "Lumarc - 無題");
}
