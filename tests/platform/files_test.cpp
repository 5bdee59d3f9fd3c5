#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestFolders.h"
#include "platform/FileRewrite.h"
#include "platform/Paths.h"

using namespace platform;

class FilesTest : public ::testing::Test {
 protected:
  TestFolders folders;
  std::string Path(const std::string& name) { return folders.Root() + "/" + name; }
};

TEST_F(FilesTest, CopyWithAndWithoutOverwrite) {
  WriteBytes(Path("a"), "new");
  WriteBytes(Path("b"), "old");
  EXPECT_FALSE(CopyFile(Path("a"), Path("b"), true));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_EQ(ReadBytes(Path("b")), "old");
  EXPECT_TRUE(CopyFile(Path("a"), Path("b"), false));
  EXPECT_EQ(ReadBytes(Path("b")), "new");
  EXPECT_FALSE(CopyFile(Path("missing"), Path("c"), false));
  EXPECT_EQ(LastError(), ENOENT);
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
  EXPECT_FALSE(FileExists(Path("a2"))) << "no name before the content is on the disk";
  RewriteStep step = RewriteStep::None;
  // What cannot be copied fails at once, as CopyFile does; the batch keeps the others.
  EXPECT_FALSE(batch.Add(Path("a"), Path("taken"), &step));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_FALSE(batch.Add(Path("missing"), Path("c2"), &step));
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_EQ(step, RewriteStep::Open);
  EXPECT_FALSE(batch.Add(Path("a"), Path("no/such/folder/c"), &step));
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(ReadBytes(Path("a2")), "aaa");
  EXPECT_EQ(ReadBytes(Path("sub/b2")), std::string(300000, 'b'));
  EXPECT_EQ(ReadBytes(Path("taken")), "old");
  EXPECT_TRUE(batch.Commit()) << "an empty batch";
  SetDiskFlushForTesting(false);
}

TEST_F(FilesTest, ABatchThatFailsLeavesTheCopiesBeforeTheFailureAndNoneAfter) {
  for (size_t failing = 0; failing < 3; ++failing) {
    TestFolders own;
    const auto path = [&](const std::string& name) { return own.Root() + "/" + name; };
    CopyBatch batch;
    for (int i = 0; i < 3; ++i) {
      WriteBytes(path("z" + std::to_string(i)), "plik " + std::to_string(i));
      ASSERT_TRUE(batch.Add(path("z" + std::to_string(i)), path("c" + std::to_string(i))));
    }
    // The copy's new file cannot take its name.
    SetRewriteFailureForTesting(RewriteStep::Replace, EACCES, static_cast<int>(failing));
    size_t index = 99;
    RewriteStep failed = RewriteStep::None;
    EXPECT_FALSE(batch.Commit(&index, &failed));
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EXPECT_EQ(index, failing);
    EXPECT_EQ(failed, RewriteStep::Replace);
    EXPECT_EQ(LastError(), EACCES);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(FileExists(path("c" + std::to_string(i))), i < failing) << "failing " << failing << ", copy " << i;
    // Nothing of the dropped copies stays behind.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(own.Root()))
      left += entry.path().filename().string().front() == '.';
    EXPECT_EQ(left, 0) << "failing " << failing;
  }
}

TEST_F(FilesTest, MoveRefusesToReplaceAndDeleteReportsErrno) {
  WriteBytes(Path("a"), "1");
  WriteBytes(Path("b"), "2");
  EXPECT_FALSE(MoveFile(Path("a"), Path("b")));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_TRUE(MoveFile(Path("a"), Path("c")));
  EXPECT_FALSE(FileExists(Path("a")));
  EXPECT_TRUE(DeleteFile(Path("c")));
  EXPECT_FALSE(DeleteFile(Path("c")));
  EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FilesTest, CreateDirectoryMakesOneLevelOnly) {
  EXPECT_FALSE(CreateDirectory(Path("x/y")));
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_TRUE(CreateDirectory(Path("x")));
  EXPECT_TRUE(DirectoryExists(Path("x")));
  EXPECT_FALSE(FileExists(Path("x")));
}

TEST_F(FilesTest, SetFileNormalClearsReadOnlyAndFailsOnMissingFile) {
  WriteBytes(Path("ro"), "x");
  std::filesystem::permissions(Path("ro"), std::filesystem::perms::owner_read);
  EXPECT_TRUE(SetFileNormal(Path("ro")));
  EXPECT_NE(std::filesystem::status(Path("ro")).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  EXPECT_FALSE(SetFileNormal(Path("missing")));
  EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FilesTest, DataHomeIsCreatedWithItsParents) {
  setenv("XDG_DATA_HOME", (folders.Root() + "/deep/er/home").c_str(), 1);
  EXPECT_EQ(LocalAppDataFolder(), folders.Root() + "/deep/er/home");
  EXPECT_TRUE(DirectoryExists(folders.Root() + "/deep/er/home"));
}

TEST_F(FilesTest, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(ParentFolder(ExecutablePath()), folders.ProgramFolder());
}
