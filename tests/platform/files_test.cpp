#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "TestFolders.h"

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
