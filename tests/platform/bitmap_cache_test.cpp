/*
 * Checks TBitmapCache, which loads a BMP into an image and keeps it by path. It reads the file
 * again only when its size or modification time differs from what it saw. It holds at most the
 * number of pictures it was made with, dropping the least recently used. A failed load returns
 * false, sets LastError, leaves the image null and forgets any picture kept for that path.
 * WriteBmp can restore a file's old stamp, so a stale colour shows the file was not read again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPainter>
#include <cerrno>
#include <filesystem>

#include "TestFolders.h"
#include "platform/BitmapCache.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class BitmapCacheTest : public ::testing::Test {
 protected:
  TestFolders folders;
  // Room for two pictures, which the last test fills.
  TBitmapCache cache{2};

  std::string File(const std::string& name) const { return folders.Root() + "/" + name; }

  // A one-colour BMP file; with `sameStamp` it keeps the size and modification time it had.
  void WriteBmp(const std::string& name, QRgb colour, int width = 40, bool sameStamp = false) {
    struct stat before {};
    const bool existed = ::stat(File(name).c_str(), &before) == 0;
    QImage image(width, 30, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(File(name)), "BMP"));
    // Putting back the old access and modification times hides the rewrite from the stamp check
    // unless the size changed.
    if (sameStamp && existed) {
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, File(name).c_str(), times, 0), 0);
    } else if (existed) {
      // A later time than the file had, whatever the clock's step.
      struct timespec times[2] = {before.st_atim, before.st_mtim};
      // One second on, so the new time differs from the old one whatever the clock's step.
      times[1].tv_sec += 1;
      ASSERT_EQ(::utimensat(AT_FDCWD, File(name).c_str(), times, 0), 0);
    }
  }
  QRgb Colour(const std::string& name) {
    QImage image;
    EXPECT_TRUE(cache.Load(File(name), image)) << name;
    // Pixel (1, 1) with alpha forced on, or 0 when nothing was loaded.
    return image.isNull() ? 0 : image.pixel(1, 1) | 0xFF000000u;
  }
};

}  // namespace

TEST_F(BitmapCacheTest, FileIsReadAgainOnlyWhenItsSizeOrTimeHasChanged) {
  WriteBmp("tlo.bmp", qRgb(200, 0, 0));
  EXPECT_EQ(Colour("tlo.bmp"), qRgb(200, 0, 0));
  WriteBmp("tlo.bmp", qRgb(0, 200, 0), 40, true);
  EXPECT_EQ(Colour("tlo.bmp"), qRgb(200, 0, 0)) << "same path, size and time: the kept picture";
  WriteBmp("tlo.bmp", qRgb(0, 0, 200));
  EXPECT_EQ(Colour("tlo.bmp"), qRgb(0, 0, 200)) << "a new time";
  // Width 41 changes the file's size while the time stays, and size alone forces a new read.
  WriteBmp("tlo.bmp", qRgb(9, 9, 9), 41, true);
  EXPECT_EQ(Colour("tlo.bmp"), qRgb(9, 9, 9)) << "a new size";
}

TEST_F(BitmapCacheTest, DrawingOnTheGivenPictureLeavesTheKeptOneAlone) {
  WriteBmp("tlo.bmp", qRgb(255, 255, 255));
  QImage first;
  ASSERT_TRUE(cache.Load(File("tlo.bmp"), first));
  {
    QPainter painter(&first);
    painter.fillRect(0, 0, 40, 30, Qt::black);
  }
  // Blackening the picture handed out leaves the kept white one intact.
  EXPECT_EQ(Colour("tlo.bmp"), qRgb(255, 255, 255));
}

TEST_F(BitmapCacheTest, MissingFolderOrBadFileGivesNothingAndForgetsTheOldPicture) {
  fs::create_directory(File("folder.bmp"));
  fs::create_directory(File("gone"));
  WriteBmp("gone/tlo.bmp", qRgb(1, 2, 3));
  WriteBytes(File("zly.bmp"), "no picture here");
  struct Case {
    std::string path;
    int error;
  } cases[] = {{File("brak.bmp"), ENOENT}, {File("folder.bmp"), EISDIR}, {File("zly.bmp"), EINVAL}};
  for (const Case& c : cases) {
    QImage image;
    // LastError is zeroed first so the value read is the one this load set.
    SetLastError(0);
    EXPECT_FALSE(cache.Load(c.path, image)) << c.path;
    EXPECT_EQ(LastError(), c.error) << c.path;
    EXPECT_TRUE(image.isNull()) << c.path;
  }
  EXPECT_EQ(Colour("gone/tlo.bmp"), qRgb(1, 2, 3));
  fs::remove_all(File("gone"));
  QImage image;
  EXPECT_FALSE(cache.Load(File("gone/tlo.bmp"), image));
  // The failed load also dropped the kept entry, so the cache is empty.
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(BitmapCacheTest, KeepsOnlyTheLastUsedPictures) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) WriteBmp(name, qRgb(50, 50, 50));
  Colour("a.bmp");
  Colour("b.bmp");
  Colour("a.bmp");
  Colour("c.bmp");  // b goes: a was used after it
  EXPECT_EQ(cache.Size(), 2u);
  // b is read again, so a file changed under the same stamp now shows.
  WriteBmp("b.bmp", qRgb(70, 70, 70), 40, true);
  EXPECT_EQ(Colour("b.bmp"), qRgb(70, 70, 70));
  WriteBmp("c.bmp", qRgb(70, 70, 70), 40, true);
  EXPECT_EQ(Colour("c.bmp"), qRgb(50, 50, 50)) << "c is still kept";
}
