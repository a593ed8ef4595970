// Output files: the old file stays until the new one is complete, and then
// the new one takes its place with its permission bits, through its links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver/output_file.h"
#include "hex_fixture.h"
#include "run_binary.h"

namespace scorgen {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

std::size_t entries(const TempDir& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

unsigned modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(OutputFile, OldFileStaysUntilCommitAndKeepsItsPermissions) {
  TempDir dir;
  const std::string name = dir.file("out.sco");
  writeFile(name, "old");
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  OutputFile out;
  ASSERT_TRUE(out.create(name));
  std::fputs("new", out.stream());
  std::fflush(out.stream());
  EXPECT_EQ(readFile(name), "old");
  EXPECT_EQ(entries(dir), 2u);
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(readFile(name), "new");
  EXPECT_EQ(modeOf(name), 0640u);
  EXPECT_EQ(entries(dir), 1u);
}

TEST(OutputFile, ANewFileGetsTheModeOfTheUmask) {
  TempDir dir;
  const mode_t saved = umask(027);
  OutputFile out;
  ASSERT_TRUE(out.create(dir.file("new.orc")));
  ASSERT_TRUE(out.commit());
  umask(saved);
  EXPECT_EQ(modeOf(dir.file("new.orc")), 0640u);
}

TEST(OutputFile, DiscardAndDestructionLeaveTheOldFile) {
  TempDir dir;
  const std::string name = dir.file("out.sco");
  writeFile(name, "old");
  {
    OutputFile out;
    ASSERT_TRUE(out.create(name));
    std::fputs("new", out.stream());
    out.discard();
    EXPECT_FALSE(out.commit());
    ASSERT_TRUE(out.create(name));
    std::fputs("new", out.stream());
  }
  EXPECT_EQ(readFile(name), "old");
  EXPECT_EQ(entries(dir), 1u);
}

TEST(OutputFile, ALinkGetsItsTargetReplaced) {
  TempDir dir;
  fs::create_directory(dir.file("real"));
  writeFile(dir.file("real/target.sco"), "old");
  fs::create_symlink("real/target.sco", dir.file("link.sco"));
  fs::create_symlink("real/missing.sco", dir.file("dangling.sco"));
  for (const char* name : {"link.sco", "dangling.sco"}) {
    OutputFile out;
    ASSERT_TRUE(out.create(dir.file(name))) << name;
    std::fputs(name, out.stream());
    ASSERT_TRUE(out.commit()) << name;
    EXPECT_TRUE(fs::is_symlink(dir.file(name))) << name;
  }
  EXPECT_EQ(readFile(dir.file("real/target.sco")), "link.sco");
  EXPECT_EQ(readFile(dir.file("real/missing.sco")), "dangling.sco");
}

TEST(LinkRule, FollowsAsTheSystemDoesInStickyFolders) {
  const struct {
    uid_t linkOwner, directoryOwner;
    unsigned mode;
    bool followed;
  } cases[] = {
      {2, 3, 01777, false},  // another user's link in a shared folder
      {1, 3, 01777, true},   // the user's own link
      {2, 2, 01777, true},   // the folder's owner's link
      {2, 3, 0777, true},    // not sticky
      {2, 3, 01775, true},   // sticky, but not writable by all
      {2, 3, 01757, false},  // writable by all but the group: still shared
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linkMayBeFollowed(1, c.linkOwner, c.directoryOwner, c.mode), c.followed)
        << c.linkOwner << " " << c.directoryOwner << " " << std::oct << c.mode;
  }
}

// Where the test may give files away (as root), a planted link in a sticky
// folder is refused and the file it points to stays as it was.
TEST(OutputFile, APlantedLinkInAStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user; the rule is tested above";
  TempDir dir;
  const std::string shared = dir.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(chown(shared.c_str(), 23456, 23456), 0);
  writeFile(dir.file("victim.txt"), "mine");
  fs::create_symlink(dir.file("victim.txt"), shared + "/song.sco");
  ASSERT_EQ(lchown((shared + "/song.sco").c_str(), 12345, 12345), 0);
  OutputFile out;
  EXPECT_FALSE(out.create(shared + "/song.sco"));
  EXPECT_EQ(out.error(), EACCES);
  EXPECT_TRUE(out.linkRefused());
  EXPECT_FALSE(out.createForAppend(shared + "/song.sco"));
  EXPECT_TRUE(out.linkRefused());
  EXPECT_EQ(readFile(dir.file("victim.txt")), "mine");
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(shared), fs::directory_iterator())), 1u);
  // The folder's owner may plant a link there: it is followed.
  ASSERT_EQ(lchown((shared + "/song.sco").c_str(), 23456, 23456), 0);
  ASSERT_TRUE(out.create(shared + "/song.sco"));
  std::fputs("new", out.stream());
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(readFile(dir.file("victim.txt")), "new");
}

// A name that is neither a regular file nor a folder (a FIFO here, as a
// device or /dev/stdout would be) is written in place and never replaced.
TEST(OutputFile, ANameThatIsNoRegularFileIsWrittenInPlace) {
  TempDir dir;
  const std::string name = dir.file("pipe.sco");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // A reader first, so that opening the FIFO for writing does not wait.
  const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OutputFile out;
  ASSERT_TRUE(out.create(name));
  std::fputs("text", out.stream());
  EXPECT_TRUE(out.commit());
  char received[16] = {};
  EXPECT_EQ(read(reader, received, sizeof received), 4);
  close(reader);
  EXPECT_STREQ(received, "text");
  EXPECT_TRUE(fs::is_fifo(name));
  EXPECT_EQ(entries(dir), 1u);
}

TEST(OutputFile, PlacingNeverKeepsANameTakenMeanwhile) {
  TempDir dir;
  const std::string name = dir.file("scorgen.pro");
  OutputFile out;
  ASSERT_TRUE(out.create(name, Placing::never));
  std::fputs("default", out.stream());
  writeFile(name, "the user's own");
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(out.error(), EEXIST);
  EXPECT_EQ(readFile(name), "the user's own");
  EXPECT_EQ(entries(dir), 1u);
}

TEST(OutputFile, AppendReadsTheOldFileAndReplacesIt) {
  TempDir dir;
  const std::string name = dir.file("old.sco");
  writeFile(name, "kept\n");
  OutputFile out;
  ASSERT_TRUE(out.createForAppend(name));
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out.previous()), nullptr);
  std::fputs(line, out.stream());
  std::fputs("added\n", out.stream());
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(out.previous(), nullptr);
  EXPECT_EQ(readFile(name), "kept\nadded\n");
  OutputFile missing;
  EXPECT_FALSE(missing.createForAppend(dir.file("none.sco")));
  EXPECT_EQ(missing.error(), ENOENT);
}

TEST(OutputFile, FailsWhereNoFileCanBeMade) {
  TempDir dir;
  fs::create_directory(dir.file("sub"));
  OutputFile out;
  EXPECT_FALSE(out.create(dir.file("sub")));
  EXPECT_EQ(out.error(), EISDIR);
  EXPECT_FALSE(out.create(dir.file("nowhere/out.sco")));
  EXPECT_EQ(out.error(), ENOENT);
  EXPECT_FALSE(out.isOpen());
}

TEST(SameFile, ComparesFilesAndTheEntriesOfMissingOnes) {
  TempDir dir;
  writeFile(dir.file("a.mid"), "MThd");
  writeFile(dir.file("b.mid"), "MThd");
  fs::create_hard_link(dir.file("a.mid"), dir.file("hard.sco"));
  fs::create_symlink("a.mid", dir.file("soft.sco"));
  fs::create_directory(dir.file("sub"));
  const struct {
    std::string first, second;
    bool same;
  } cases[] = {
      {dir.file("a.mid"), dir.file("hard.sco"), true},
      {dir.file("a.mid"), dir.file("soft.sco"), true},
      {dir.file("a.mid"), dir.file("sub/../a.mid"), true},
      {dir.file("a.mid"), dir.file("b.mid"), false},
      {dir.file("new.sco"), dir.file("sub/../new.sco"), true},
      {dir.file("new.sco"), dir.file("new.orc"), false},
      {dir.file("new.sco"), dir.file("sub/new.sco"), false},
      {dir.file("a.mid"), dir.file("sub/a.mid"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(sameFile(c.first, c.second), c.same) << c.first << " / " << c.second;
  // The cache answers as sameFile does, twice over, with every name looked up once.
  SameFileCache cached;
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(cached(c.first, c.second), c.same) << c.first << " / " << c.second;
  }
}

// Runs in one folder replace each other's outputs: the file that a name
// had when the cache looked it up may since have been replaced, and its
// inode be another name's now (here by a hard link; between runs, by the
// inode number going to a new file). Two names that no longer share a
// file are not the same.
TEST(SameFile, AFileReplacedSinceItsLookupIsNoMatch) {
  TempDir dir;
  writeFile(dir.file("song.orc"), "old orchestra");
  writeFile(dir.file("song.mid"), "MThd");
  SameFileCache cached;
  EXPECT_FALSE(cached(dir.file("song.orc"), dir.file("song.mid")));  // song.orc's file is looked up
  fs::create_hard_link(dir.file("song.orc"), dir.file("song.sco"));
  writeFile(dir.file("new.orc"), "new orchestra");
  fs::rename(dir.file("new.orc"), dir.file("song.orc"));
  EXPECT_FALSE(cached(dir.file("song.orc"), dir.file("song.sco")));
  EXPECT_FALSE(sameFile(dir.file("song.orc"), dir.file("song.sco")));
  // A name that still shares its file is found out as before.
  fs::remove(dir.file("song.sco"));
  fs::create_hard_link(dir.file("song.orc"), dir.file("song.sco"));
  EXPECT_TRUE(cached(dir.file("song.orc"), dir.file("song.sco")));
}

}  // namespace
}  // namespace scorgen
