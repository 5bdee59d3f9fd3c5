/*
 * Checks the file helpers on disk: plain and batched copies, moves, deletes, folder creation,
 * permission clearing, the data and program folders, and making a data folder private against
 * planted links. Each test works under the root of the fixture's TestFolders and, after a failing
 * call, reads LastError to see the errno it left. The batch tests also switch the real disk flush
 * and injected rewrite failures on and off around the code they test, so those switches must be
 * reset before the test ends.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "TestFolders.h"
#include "platform/FileRewrite.h"
#include "platform/Paths.h"

using namespace platform;

// gtest builds this fixture anew for each test, so every test has its own TestFolders; Path only
// joins the name to its root and does not check that anything exists there.
class FilesTest : public ::testing::Test {
 protected:
  TestFolders folders;
  std::string Path(const std::string& name) { return folders.Root() + "/" + name; }
};

TEST_F(FilesTest, CopyWithAndWithoutOverwrite) {
  WriteBytes(Path("a"), "new");
  WriteBytes(Path("b"), "old");
  // With the third argument true, an existing target makes the copy fail with EEXIST and stay as
  // it was; with false, as on the next line but one, the target is replaced.
  EXPECT_FALSE(CopyFile(Path("a"), Path("b"), true));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_EQ(ReadBytes(Path("b")), "old");
  EXPECT_TRUE(CopyFile(Path("a"), Path("b"), false));
  EXPECT_EQ(ReadBytes(Path("b")), "new");
  EXPECT_FALSE(CopyFile(Path("missing"), Path("c"), false));
  EXPECT_EQ(LastError(), ENOENT);
  // A missing parent folder of the target gives the same ENOENT as a missing source, so the errno
  // alone does not tell the two apart.
  EXPECT_FALSE(CopyFile(Path("a"), Path("no/such/folder/c"), false));
  EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FilesTest, ABatchOfCopiesTakesItsNamesOnlyAtTheCommit) {
  SetDiskFlushForTesting(true);  // the one flush of the batch runs for real
  std::filesystem::create_directory(Path("sub"));
  WriteBytes(Path("a"), "aaa");
  WriteBytes(Path("b"), std::string(300000, 'b'));  // more than one piece of the copy
  WriteBytes(Path("taken"), "old");
  CopyBatch batch;
  EXPECT_TRUE(batch.Add(Path("a"), Path("a2")));
  EXPECT_TRUE(batch.Add(Path("b"), Path("sub/b2")));
  // Add has copied the content but has given it no name yet; a2 appears only through Commit.
  EXPECT_FALSE(FileExists(Path("a2"))) << "no name before the content is on the disk";
  // Starts at None so that the check on Open below shows the failing Add wrote the step itself.
  RewriteStep step = RewriteStep::None;
  // What cannot be copied fails at once, as CopyFile does; the batch keeps the others.
  EXPECT_FALSE(batch.Add(Path("a"), Path("taken"), &step));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_FALSE(batch.Add(Path("missing"), Path("c2"), &step));
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_EQ(step, RewriteStep::Open);
  EXPECT_FALSE(batch.Add(Path("a"), Path("no/such/folder/c"), &step));
  EXPECT_EQ(LastError(), ENOENT);
  // Commit names only the two accepted copies; taken keeps "old" because its Add failed and was
  // never kept.
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(ReadBytes(Path("a2")), "aaa");
  EXPECT_EQ(ReadBytes(Path("sub/b2")), std::string(300000, 'b'));
  EXPECT_EQ(ReadBytes(Path("taken")), "old");
  // The batch was emptied by the first Commit, and committing nothing still reports success.
  EXPECT_TRUE(batch.Commit()) << "an empty batch";
  // Switched back so later tests run without the real flush; no fatal assertion stands between
  // here and the switch.
  SetDiskFlushForTesting(false);
}

TEST_F(FilesTest, ABatchThatFailsLeavesTheCopiesBeforeTheFailureAndNoneAfter) {
  // Moves the injected failure across the three copies; for example, failing 1 must leave c0 named
  // and c1 and c2 absent, with index 1 reported.
  for (size_t failing = 0; failing < 3; ++failing) {
    // A TestFolders of its own for each round, so files named in an earlier round are not counted
    // in this one.
    TestFolders own;
    const auto path = [&](const std::string& name) { return own.Root() + "/" + name; };
    CopyBatch batch;
    for (int i = 0; i < 3; ++i) {
      WriteBytes(path("z" + std::to_string(i)), "plik " + std::to_string(i));
      ASSERT_TRUE(batch.Add(path("z" + std::to_string(i)), path("c" + std::to_string(i))));
    }
    // The copy's new file cannot take its name.
    SetRewriteFailureForTesting(RewriteStep::Replace, EACCES, static_cast<int>(failing));
    // 99 is no valid index, so a Commit that did not write index fails the check.
    size_t index = 99;
    RewriteStep failed = RewriteStep::None;
    EXPECT_FALSE(batch.Commit(&index, &failed));
    // Cleared right after Commit, so the next round's Adds and the later tests run without the
    // injected failure.
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EXPECT_EQ(index, failing);
    EXPECT_EQ(failed, RewriteStep::Replace);
    EXPECT_EQ(LastError(), EACCES);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(FileExists(path("c" + std::to_string(i))), i < failing) << "failing " << failing << ", copy " << i;
    // Nothing of the dropped copies stays behind.
    int left = 0;
    // Counts entries whose names start with a dot; none may remain from the copies that were
    // dropped.
    for (const auto& entry : std::filesystem::directory_iterator(own.Root()))
      left += entry.path().filename().string().front() == '.';
    EXPECT_EQ(left, 0) << "failing " << failing;
  }
}

TEST_F(FilesTest, MoveRefusesToReplaceAndDeleteReportsErrno) {
  WriteBytes(Path("a"), "1");
  WriteBytes(Path("b"), "2");
  // MoveFile will not replace an existing target: it fails with EEXIST and a is still there for
  // the move to c.
  EXPECT_FALSE(MoveFile(Path("a"), Path("b")));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_TRUE(MoveFile(Path("a"), Path("c")));
  EXPECT_FALSE(FileExists(Path("a")));
  EXPECT_TRUE(DeleteFile(Path("c")));
  // Deleting a file that is gone fails and reports ENOENT.
  EXPECT_FALSE(DeleteFile(Path("c")));
  EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FilesTest, CreateDirectoryMakesOneLevelOnly) {
  // x does not exist, so creating x/y fails with ENOENT rather than making both levels.
  EXPECT_FALSE(CreateDirectory(Path("x/y")));
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_TRUE(CreateDirectory(Path("x")));
  EXPECT_TRUE(DirectoryExists(Path("x")));
  EXPECT_FALSE(FileExists(Path("x")));
}

TEST_F(FilesTest, SetFileNormalClearsReadOnlyAndFailsOnMissingFile) {
  WriteBytes(Path("ro"), "x");
  // Leaves only owner_read, so the owner cannot write until SetFileNormal restores the write bit.
  std::filesystem::permissions(Path("ro"), std::filesystem::perms::owner_read);
  EXPECT_TRUE(SetFileNormal(Path("ro")));
  EXPECT_NE(std::filesystem::status(Path("ro")).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  EXPECT_FALSE(SetFileNormal(Path("missing")));
  EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FilesTest, DataHomeIsCreatedWithItsParents) {
  // The last argument 1 overwrites any value already set; the folder and both of its parents do
  // not exist yet.
  setenv("XDG_DATA_HOME", (folders.Root() + "/deep/er/home").c_str(), 1);
  EXPECT_EQ(LocalAppDataFolder(), folders.Root() + "/deep/er/home");
  EXPECT_TRUE(DirectoryExists(folders.Root() + "/deep/er/home"));
}

TEST_F(FilesTest, ProgramFolderIsTheExecutablesFolder) {
  // TestFolders gives the expected folder of the running test binary.
  EXPECT_EQ(ParentFolder(ExecutablePath()), folders.ProgramFolder());
}

TEST_F(FilesTest, AFolderMadePrivateLosesOtherUsersLinksAndNoFileInItIsWrittenThroughALink) {
  namespace fs = std::filesystem;
  // PlantLinkAsAnotherUser has to act as a second account, which only root can do.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // A data folder an earlier version left open: others planted links in it and in a subfolder.
  const std::string data = Path("dane"), sub = data + "/kalibracja";
  fs::create_directories(sub);
  // perms::all opens both folders to every user, so links can be planted in them as another
  // account.
  for (const std::string& folder : {data, sub}) fs::permissions(folder, fs::perms::all);
  const std::string victim = Path("cudzy.txt");
  WriteBytes(victim, "nie ruszać");
  // Read-only for owner and group; the last check compares against these bits to show nothing
  // changed them through a link.
  fs::permissions(victim, fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(PlantLinkAsAnotherUser(victim, data, "ustawienia.set"));
  ASSERT_TRUE(PlantLinkAsAnotherUser(victim, sub, "a.set"));
  // A dangling link: brak does not exist.
  ASSERT_TRUE(PlantLinkAsAnotherUser(Path("brak"), data, "logi.txt"));
  fs::create_symlink(victim, data + "/marginesy.set");  // the user's own
  WriteBytes(data + "/dane_szkoly.set", "moje");
  // dane2 begins with the same letters as dane, so the false result below shows the check is not a
  // plain prefix match on the path string.
  fs::create_directory(Path("dane2"));  // beside it, not inside

  ASSERT_TRUE(MakeFolderPrivate(data));
  // Only the owner's read, write and search bits stay on the folder.
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const char* gone : {"ustawienia.set", "logi.txt", "kalibracja/a.set"})
    EXPECT_FALSE(fs::is_symlink(data + "/" + gone)) << gone;
  // A link of the user's own survives being made private; only links of other users are removed.
  EXPECT_TRUE(fs::is_symlink(data + "/marginesy.set"));
  EXPECT_EQ(ReadBytes(data + "/dane_szkoly.set"), "moje");
  // Holds for a path in a subfolder even when no file stands at that name.
  EXPECT_TRUE(InPrivateFolder(data + "/kalibracja/a.set"));
  EXPECT_FALSE(InPrivateFolder(Path("dane2/a.set")));

  // Even the user's own link there is replaced by the file, not written through; its read-only
  // mark is not touched either.
  EXPECT_TRUE(WriteFileBytes(data + "/marginesy.set", "nowe"));
  EXPECT_FALSE(fs::is_symlink(data + "/marginesy.set"));
  EXPECT_EQ(ReadBytes(data + "/marginesy.set"), "nowe");
  fs::create_symlink(victim, data + "/dane_temp.tmp");
  // Applied to a link, SetFileNormal leaves the victim's read-only bits alone, as the last check
  // confirms.
  EXPECT_TRUE(SetFileNormal(data + "/dane_temp.tmp"));
  // The copy puts a new file in place of the link instead of writing through it, so the victim
  // keeps "nie ruszać".
  EXPECT_TRUE(CopyFile(data + "/dane_szkoly.set", data + "/dane_temp.tmp", false));
  EXPECT_EQ(ReadBytes(data + "/dane_temp.tmp"), "moje");
  EXPECT_EQ(ReadBytes(victim), "nie ruszać");
  EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
}
