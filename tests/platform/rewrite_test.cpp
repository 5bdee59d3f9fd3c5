/*
 * Tests of whole-file rewriting, reading and copying, each run twice by the bool parameter: once
 * with writes flushed to the disk and once without. Testing hooks make a folder refuse new files,
 * inject a failure with a chosen error at a chosen step, fix the temporary names and make the
 * kernel refuse to copy. TearDown turns every hook off so nothing carries into the next test.
 * Results are judged by bytes, mode bits, owners, the step reported, LastError and the full list
 * of names in the root folder, so any temporary file left behind fails a test. The tests that act
 * as another user run only as root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "TestFolders.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Keeps only the permission bits, so file type, setuid and sticky bits never enter a comparison;
// the stat result is not checked, so a missing path gives 0 from the zeroed struct.
mode_t Mode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

}  // namespace

// Every rewrite holds whether or not it is flushed to the disk (the working copy is not: it swaps
// places with its old content instead of being renamed over it).
class RewriteTest : public ::testing::TestWithParam<bool> {
 protected:
  TestFolders folders;
  std::string Path(const std::string& name) { return folders.Root() + "/" + name; }
  // Flushing is set per instance before any file is touched.
  void SetUp() override { SetDiskFlushForTesting(GetParam()); }
  // Every hook goes back to its off value; a failure injected in one test would otherwise hit the
  // next test in the same process.
  void TearDown() override {
    SetDiskFlushForTesting(false);
    SetUnwritableFolderForTesting("");
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    SetTemporaryNamesForTesting({});
    SetKernelCopyRefusedForTesting(0);
  }
  // The names in the test's root folder.
  std::set<std::string> Names() {
    // The root always holds "program" besides what a test makes, as the expected sets show.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folders.Root())) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_P(RewriteTest, NewFilesAreTheUsersAloneAndReplacedFilesKeepTheirMode) {
  // A file that did not exist is created with mode 0600.
  ASSERT_TRUE(RewriteFile(Path("nowy.wdl"), "abc"));
  EXPECT_EQ(ReadBytes(Path("nowy.wdl")), "abc");
  EXPECT_EQ(Mode(Path("nowy.wdl")), 0600u);
  // 0444 is included: even a read-only file is replaced, and it keeps 0444 afterwards.
  for (mode_t mode : {0600u, 0664u, 0640u, 0444u}) {
    WriteBytes(Path("plik.wdl"), "stary");
    ::chmod(Path("plik.wdl").c_str(), mode);
    ASSERT_TRUE(RewriteFile(Path("plik.wdl"), "nowy")) << mode;
    EXPECT_EQ(ReadBytes(Path("plik.wdl")), "nowy");
    EXPECT_EQ(Mode(Path("plik.wdl")), mode);
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"program", "nowy.wdl", "plik.wdl"}));
  // A folder of our own is made for the user alone.
  ASSERT_TRUE(CreateDirectory(Path("katalog")));
  EXPECT_EQ(Mode(Path("katalog")), 0700u);
}

TEST_P(RewriteTest, ALinkIsFollowedToTheRealFileAndStaysALink) {
  fs::create_directory(Path("real"));
  const std::string real = Path("real/dane.wdl");
  WriteBytes(real, "stary");
  ::chmod(real.c_str(), 0600);
  // The relative target is resolved against the link's own folder, so the write reaches
  // real/dane.wdl and the link itself stays a link.
  fs::create_symlink("real/dane.wdl", Path("link1.wdl"));           // relative
  fs::create_symlink(Path("link1.wdl"), Path("link2.wdl"));         // a link to a link
  // The target does not exist yet: the rewrite creates the file at the target's path and leaves
  // the link in place.
  fs::create_symlink(Path("real/brak.wdl"), Path("dangling.wdl"));  // to a file not there yet
  for (const char* link : {"link1.wdl", "link2.wdl"}) {
    ASSERT_TRUE(RewriteFile(Path(link), std::string("przez ") + link));
    EXPECT_TRUE(fs::is_symlink(Path(link)));
    EXPECT_EQ(ReadBytes(real), std::string("przez ") + link);
    EXPECT_EQ(Mode(real), 0600u);
  }
  ASSERT_TRUE(RewriteFile(Path("dangling.wdl"), "nowy"));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.wdl")));
  EXPECT_EQ(ReadBytes(Path("real/brak.wdl")), "nowy");
  std::string resolved;
  fs::create_symlink(Path("loop-a"), Path("loop-b"));
  fs::create_symlink(Path("loop-b"), Path("loop-a"));
  // Two links that point at each other never reach a file, so resolving fails, and the rewrite
  // then fails at its Open step with ELOOP.
  EXPECT_FALSE(FollowTrustedLinks(Path("loop-a"), resolved));
  RewriteStep step{};
  EXPECT_FALSE(RewriteFile(Path("loop-a"), "x", &step));
  EXPECT_EQ(step, RewriteStep::Open);
  EXPECT_EQ(LastError(), ELOOP);
}

TEST_P(RewriteTest, PlantedLinksAtTheNewFilesNamesAreNeverWrittenThrough) {
  const std::string victim = Path("cudzy.txt");
  WriteBytes(victim, "nie ruszać");
  WriteBytes(Path("dane.wdl"), "stary");
  ::chmod(Path("dane.wdl").c_str(), 0640);
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    names.push_back("pulapka" + std::to_string(i));
    // Each trap takes the form the rewrite gives its temporary file: a dot, the file's name, the
    // chosen piece and ".tmp", and each one points at the victim.
    fs::create_symlink(victim, Path(".dane.wdl.pulapka" + std::to_string(i) + ".tmp"));
  }
  // The names older versions used, too.
  for (const char* old : {"dane.wdl.zapis", "dane.wdl.new", "dane.wdl.tmp"}) fs::create_symlink(victim, Path(old));
  // All five names the rewrite may pick are already taken by links; success with the victim
  // untouched shows that none of them was written through.
  SetTemporaryNamesForTesting(names);
  ASSERT_TRUE(RewriteFile(Path("dane.wdl"), "nowy"));
  EXPECT_EQ(ReadBytes(Path("dane.wdl")), "nowy");
  EXPECT_EQ(Mode(Path("dane.wdl")), 0640u);
  EXPECT_EQ(ReadBytes(victim), "nie ruszać");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(fs::is_symlink(Path(".dane.wdl.pulapka" + std::to_string(i) + ".tmp")));
  // 1 + 3 + 5 + 2 is program, the three links at the older names, the five traps, and the victim
  // with dane.wdl; any extra name would be a leftover.
  EXPECT_EQ(Names().size(), 1u + 3u + 5u + 2u);  // program, the traps, the two files
}

TEST_P(RewriteTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNoNewFile) {
  const std::string old(100000, 'o');
  // The new content is 300000 bytes against a limit of 200000, so a write fails after part of it
  // has gone out.
  const std::string bigger(300000, 'n');
  struct Case {
    const char* name;
    RewriteStep inject;  // or None for a file-size limit
    RewriteStep step;
    int code;
  };
  const Case cases[] = {
      {"file-size limit part-way", RewriteStep::None, RewriteStep::Write, EFBIG},
      {"new file not made", RewriteStep::Open, RewriteStep::Open, ENOSPC},
      {"write fails", RewriteStep::Write, RewriteStep::Write, EIO},
      {"rename fails", RewriteStep::Replace, RewriteStep::Replace, EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("dane.wdl"), old);
    const auto before = Names();
    RewriteStep step{};
    bool ok;
    if (c.inject == RewriteStep::None) {
      // The limit lasts only for this block, that is for this one call.
      FileSizeLimit limit(200000);
      ok = RewriteFile(Path("dane.wdl"), bigger, &step);
    } else {
      // The injected code is what LastError must then give, for example EXDEV reported at the
      // Replace step.
      SetRewriteFailureForTesting(c.inject, c.code);
      ok = RewriteFile(Path("dane.wdl"), bigger, &step);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(step, c.step);
    EXPECT_EQ(LastError(), c.code);
    EXPECT_EQ(ReadBytes(Path("dane.wdl")), old);
    // The same set of names as before shows that the half-written new file was removed.
    EXPECT_EQ(Names(), before);
  }
}

// A folder gives EISDIR, a FIFO EINVAL and a path under a missing folder ENOENT, and the same code
// comes back from rewriting, reading and copying.
TEST_P(RewriteTest, OnlyARegularFileIsRewrittenOrRead) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("fifo.wdl").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {{Path("folder"), EISDIR}, {Path("fifo.wdl"), EINVAL}, {Path("brak/plik"), ENOENT}};
  // Opening a FIFO for reading blocks until a writer opens it, so the time bound at the end
  // catches any call that opened the pipe.
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RewriteStep step{};
    EXPECT_FALSE(RewriteFile(c.path, "x", &step));
    EXPECT_EQ(step, RewriteStep::Open);
    EXPECT_EQ(LastError(), c.code);
    std::string bytes;
    EXPECT_FALSE(ReadFileBytes(c.path, bytes));
    EXPECT_EQ(LastError(), c.code);
    TextReader reader;
    EXPECT_FALSE(reader.Open(c.path));
    EXPECT_FALSE(CopyFile(c.path, Path("kopia"), false));
    EXPECT_EQ(LastError(), c.code);
  }
  // None of the failed copies created its destination.
  EXPECT_FALSE(PathExists(Path("kopia")));
  // Nothing waited for a writer to open the pipe.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// The hook makes the folder take no new name, so the rewrite must write into the existing file
// itself.
TEST_P(RewriteTest, AFolderThatTakesNoNewFileGetsTheContentCopiedOverInPlace) {
  fs::create_directory(Path("wspolny"));
  const std::string file = Path("wspolny/dane.wdl");
  WriteBytes(file, std::string(1000, 'o'));
  ::chmod(file.c_str(), 0664);
  // A hard link shares the file's content, so the second name must show the new bytes too; it
  // could not if a new file had been put in place.
  fs::create_hard_link(file, Path("druga-nazwa.wdl"));
  SetUnwritableFolderForTesting(Path("wspolny"));
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Begin(file));
  rewrite.Write("krótszy");
  ASSERT_TRUE(rewrite.Commit());
  EXPECT_TRUE(rewrite.CopiedOver());
  // The new content is far shorter than the 1000 old bytes, so the file has to be cut to its new
  // length.
  EXPECT_EQ(ReadBytes(file), "krótszy");
  EXPECT_EQ(ReadBytes(Path("druga-nazwa.wdl")), "krótszy");
  EXPECT_EQ(Mode(file), 0664u);
  // A write that fails part-way puts the old bytes back.
  {
    // The limit is below the 100000 bytes written, so the write fails part-way into the file
    // itself, and the content it had before must come back.
    FileSizeLimit limit(50000);
    RewriteStep step{};
    EXPECT_FALSE(RewriteFile(file, std::string(100000, 'n'), &step));
    EXPECT_EQ(step, RewriteStep::Write);
  }
  EXPECT_EQ(ReadBytes(file), "krótszy");
  // A file not there yet cannot be made in such a folder.
  RewriteStep step{};
  EXPECT_FALSE(RewriteFile(Path("wspolny/nowy.wdl"), "x", &step));
  EXPECT_EQ(step, RewriteStep::Open);
  // With no new file allowed in the folder, a missing file cannot be made, and the error is EACCES
  // at the Open step.
  EXPECT_EQ(LastError(), EACCES);
  SetUnwritableFolderForTesting("");
  // The first entry the listing yields is the data file itself.
  EXPECT_EQ(fs::directory_iterator(Path("wspolny"))->path().filename(), "dane.wdl");
}

TEST_P(RewriteTest, LeftoversOfAKilledRewriteGoAtTheNextOneButNotAFileStillBeingWritten) {
  WriteBytes(Path("dane.wdl"), "stary");
  // The leftover patterns for dane.wdl differ only in their random piece; the one held under a
  // lock counts as a file still being written.
  const std::string dead = Path(".dane.wdl.ABCDefgh.tmp");
  const std::string live = Path(".dane.wdl.ZYXWvuts.tmp");
  // A leftover for another file's name is outside this rewrite's sweep.
  const std::string other = Path(".inny.wdl.ABCDefgh.tmp");
  for (const auto& p : {dead, live, other}) WriteBytes(p, "niedokończony");
  // A read-only descriptor is enough to hold an exclusive flock lock.
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(RewriteFile(Path("dane.wdl"), "nowy"));
  EXPECT_FALSE(PathExists(dead));
  EXPECT_TRUE(PathExists(live));
  EXPECT_TRUE(PathExists(other));
  ::close(held);
}

// At a start every leftover of a killed rewrite in the data folder and its folders goes, whatever
// file it was written for; a file still being written, other names and what links point to stay.
TEST_P(RewriteTest, ASweepOfAFolderTakesEveryLeftoverAndNothingElse) {
  const std::string outside = Path("poza");
  // A file outside the data folder with a leftover's name; links in the data folder point at it
  // and at its folder, and it must survive the sweep.
  WriteBytes(outside + "/.dane.wdl.Ab12Cd34.tmp", "uczniowie");
  struct Entry {
    const char* name;
    bool stays;
    std::function<void(const std::string& path)> plant;
  };
  const auto file = [](const std::string& p) { WriteBytes(p, "uczniowie"); };
  int held = -1;
  // Going by these entries, a leftover has eight letters or digits between its last two dots: a
  // four-character piece or a '-' in the piece keeps the name.
  const Entry entries[] = {
      {".data_temp.tmp.Ab12Cd34.tmp", false, file},
      {".ustawienia.set.Zx98Yw76.tmp", false,
       [&](const std::string& p) {
         // Read-only mode does not protect a leftover, so this one is still removed.
         file(p);
         ::chmod(p.c_str(), 0444);  // the mode of the file it was to replace
       }},
      {"kalibracja/.kalibracja_wendolia_klasaI-V.set.Qw12Er34.tmp", false, file},
      {".dane.wdl.ZYXWvuts.tmp", true,
       [&](const std::string& p) {
         file(p);
         // Locked for writing, this file counts as a rewrite in progress and stays.
         held = ::open(p.c_str(), O_WRONLY);
         ::flock(held, LOCK_EX);
       }},
      {"dane.wdl", true, file},
      {".wendolia.lock.kolejka", true, file},
      {".krotki.Ab12.tmp", true, file},
      {".znak.Ab12Cd3-.tmp", true, file},
      {".cudzy.wdl.Ab12Cd34.tmp", ::geteuid() == 0,
       [&](const std::string& p) {
         // As root the chown works and another user's leftover stays; otherwise the chown fails
         // and is ignored, the file stays the user's own and goes, which is why stays equals
         // geteuid() == 0.
         file(p);
         (void)!::chown(p.c_str(), kNobody, kNobody);
       }},
      {".link.wdl.Ab12Cd34.tmp", true,
       [&](const std::string& p) { ::symlink((outside + "/.dane.wdl.Ab12Cd34.tmp").c_str(), p.c_str()); }},
      {".folder.Ab12Cd34.tmp", true, [](const std::string& p) { fs::create_directories(p); }},
      {"do-folderu", true, [&](const std::string& p) { ::symlink(outside.c_str(), p.c_str()); }},
  };
  const std::string data = Path("dane");
  for (const Entry& e : entries) e.plant(data + "/" + e.name);
  RemoveRewriteLeftovers(data);
  for (const Entry& e : entries)
    EXPECT_EQ(fs::symlink_status(data + "/" + e.name).type() != fs::file_type::not_found, e.stays) << e.name;
  EXPECT_EQ(ReadBytes(outside + "/.dane.wdl.Ab12Cd34.tmp"), "uczniowie");
  ::close(held);
}

TEST_P(RewriteTest, WriterRewritesExtendsAndAbandons) {
  // The text contains a 0x1A byte followed by more text.
  WriteBytes(Path("a.txt"),
             "1\r\n2\x1A"
             "ukryte");
  {
    // Extend cuts the file at the 0x1A byte and drops what follows it, ends the unfinished line
    // "2" with CR LF, then adds "3" with CR LF.
    TextWriter out(Path("a.txt"), TextWriter::Mode::Extend);
    out.WriteLine("3");
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadBytes(Path("a.txt")), "1\r\n2\r\n3\r\n");
  {
    // A Rewrite writer that goes out of scope without Close leaves the file as it was.
    TextWriter out(Path("a.txt"), TextWriter::Mode::Rewrite);
    out.WriteLine("porzucony");
  }  // not closed: nothing changes
  EXPECT_EQ(ReadBytes(Path("a.txt")), "1\r\n2\r\n3\r\n");
  TextWriter out(Path("a.txt"), TextWriter::Mode::Draft);
  out.WriteLine("x");
  // After Abandon, Close reports failure and the file keeps its earlier content.
  out.Abandon();
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(ReadBytes(Path("a.txt")), "1\r\n2\r\n3\r\n");
  // A copy that must not replace leaves an existing file alone.
  WriteBytes(Path("b.txt"), "b");
  // With the last argument true the copy must not replace, so an existing destination gives EEXIST
  // and is left as it was.
  EXPECT_FALSE(CopyFile(Path("a.txt"), Path("b.txt"), true));
  EXPECT_EQ(LastError(), EEXIST);
  EXPECT_EQ(ReadBytes(Path("b.txt")), "b");
  EXPECT_EQ(Names(), (std::set<std::string>{"program", "a.txt", "b.txt"}));
}

TEST_P(RewriteTest, ALinkIsWrittenThroughOnlyWhereNoOneElseCouldHavePutIt) {
  // The tests run as root: the links "another user" plants are made by nobody.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // The sticky bit on a world-writable folder lets anyone add a name but lets only a name's owner
  // remove it.
  const std::string shared = Path("wspolny");  // like /tmp: anyone may add a name
  const std::string own = Path("moj");         // the user's alone
  const std::string open = Path("otwarty");    // the user's, but others may write it
  const std::string target = Path("cel.wdl");  // what every link points at
  struct Case {
    const char* name;
    std::string link;
    std::function<void()> plant;
    bool followed;
  };
  const Case cases[] = {
      {"the user's link in a shared folder", shared + "/u.wdl", [&] { fs::create_symlink(target, shared + "/u.wdl"); },
       true},
      {"another user's link in a shared folder", shared + "/u.wdl",
       [&] { ASSERT_TRUE(PlantLinkAsAnotherUser(target, shared, "u.wdl")); }, false},
      {"another user's link in a folder others may write", open + "/u.wdl",
       [&] { ASSERT_TRUE(PlantLinkAsAnotherUser(target, open, "u.wdl")); }, false},
      // Only the user (or root) could have put it there, whoever it names as owner.
      {"a link of another owner in the user's own folder", own + "/u.wdl",
       [&] {
         fs::create_symlink(target, own + "/u.wdl");
         // The link names nobody as its owner, but no one else can write the folder, so the link
         // is still followed.
         ASSERT_EQ(::lchown((own + "/u.wdl").c_str(), kNobody, kNobody), 0);
       },
       true},
      {"the user's link to another user's link", own + "/u.wdl",
       [&] {
         // The user's own link leads on to a link another user planted, and one untrusted link
         // anywhere on the path is enough to stop following.
         ASSERT_TRUE(PlantLinkAsAnotherUser(target, shared, "obcy.wdl"));
         fs::create_symlink(shared + "/obcy.wdl", own + "/u.wdl");
       },
       false},
  };
  const auto setUp = [&](const Case& c, mode_t targetMode) {
    for (const std::string& folder : {shared, own, open}) fs::remove_all(folder);
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(own);
    fs::permissions(own, fs::perms::owner_all);
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    WriteBytes(target, "nie ruszać");
    ::chmod(target.c_str(), targetMode);
    c.plant();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUp(c, 0644);
    // The rewrite succeeds in every case; where a link is not followed, the link's name is
    // replaced by a new file.
    ASSERT_TRUE(RewriteFile(c.link, "nowy"));
    EXPECT_EQ(ReadBytes(c.link), "nowy");
    if (c.followed) {
      EXPECT_EQ(ReadBytes(target), "nowy");
      EXPECT_TRUE(fs::is_symlink(c.link));
    } else {
      EXPECT_EQ(ReadBytes(target), "nie ruszać");
      // The name that was another user's link is now the user's own new file.
      std::string written;
      // Where a link was not followed, this path is the new regular file: owned by the user and
      // created 0600.
      ASSERT_TRUE(FollowTrustedLinks(c.link, written));
      struct stat st {};
      ASSERT_EQ(::lstat(written.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_uid, ::geteuid());
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // A read-only mark is cleared only where a write would go.
    setUp(c, 0444);
    // The target is 0444 here: a followed link makes it 0644, while an unfollowed one leaves the
    // target at 0444.
    EXPECT_TRUE(SetFileNormal(c.link));
    EXPECT_EQ(Mode(target), c.followed ? 0644u : 0444u);
  }
}

TEST_P(RewriteTest, ModeBitsAreKeptExactlyAndAnotherGroupGetsNoMoreThanEveryoneHad) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Another user rewrites root's files in a folder that user may write: the new file cannot keep
  // root's owner or group.
  fs::permissions(folders.Root(), fs::perms::owner_all | fs::perms::others_exec);
  const std::string folder = Path("wspolny");
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::all);
  struct Case {
    mode_t before, after;
  };
  // The new file's group keeps only the bits that others also had: 0664 gives 6 and 4 for the
  // group, so 0644; 0640 gives 4 and 0, so 0600; 0604 keeps its empty group bits.
  const Case cases[] = {{0444, 0444}, {0644, 0644}, {0664, 0644}, {0640, 0600}, {0666, 0666}, {0604, 0604}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string path = folder + "/dane.wdl";
    fs::remove(path);
    WriteBytes(path, "stary");
    ::chmod(path.c_str(), c.before);
    // The lambda's return value is the result: 0 when the rewrite succeeded.
    ASSERT_EQ(AsAnotherUser([&] { return RewriteFile(path, "nowy") ? 0 : 1; }), 0);
    EXPECT_EQ(ReadBytes(path), "nowy");
    EXPECT_EQ(Mode(path), c.after);
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The file now belongs to the other user, which shows that a new file took the old one's
    // place.
    EXPECT_EQ(st.st_uid, kNobody);
  }
}

TEST_P(RewriteTest, ARewriteKeptWhenUnchangedLeavesAFileOfTheSameBytesAlone) {
  const struct {
    const char* what;
    std::string old, written;
  } cases[] = {
      {"the same bytes", "<A>1\r\n<B>2\r\n", "<A>1\r\n<B>2\r\n"},
      {"the same, empty", "", ""},
      {"one byte other", "<A>1\r\n<B>2\r\n", "<A>1\r\n<B>3\r\n"},
      {"shorter", "<A>1\r\n<B>2\r\n", "<A>1\r\n"},
      {"longer", "<A>1\r\n", "<A>1\r\n<B>2\r\n"},
      {"LF where the file has CR LF", "<A>1\r\n", "<A>1\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(Path("ustawienia.set"), c.old);
    FileStamp before, after;
    ASSERT_TRUE(GetFileStamp(Path("ustawienia.set"), before));
    FileRewrite rewrite;
    ASSERT_TRUE(rewrite.Begin(Path("ustawienia.set")));
    // The file is left untouched only when the bytes written equal its content; an LF where the
    // file has CR LF counts as a change.
    rewrite.KeepWhenUnchanged();
    // In pieces, as a writer of lines hands them over.
    for (size_t at = 0; at < c.written.size(); at += 3) ASSERT_TRUE(rewrite.Write(c.written.substr(at, 3)));
    ASSERT_TRUE(rewrite.Commit()) << c.what;
    EXPECT_EQ(ReadBytes(Path("ustawienia.set")), c.written) << c.what;
    ASSERT_TRUE(GetFileStamp(Path("ustawienia.set"), after));
    EXPECT_EQ(after == before, c.old == c.written) << c.what << ": the file is rewritten only when it changes";
    EXPECT_EQ(Names(), (std::set<std::string>{"program", "ustawienia.set"})) << c.what;
  }
  // A file not there yet is made.
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Begin(Path("nowy.set")));
  rewrite.KeepWhenUnchanged();
  // Even with nothing written, a missing file is created.
  ASSERT_TRUE(rewrite.Write(""));
  ASSERT_TRUE(rewrite.Commit());
  EXPECT_TRUE(FileExists(Path("nowy.set")));
}

TEST_P(RewriteTest, ACopyFromAFileIsTheKernelsWhereItCanThePlainWayWhereNot) {
  // Some megabytes, ending off a block boundary.
  std::string source;
  // The loop ends just past 3 MiB + 123 bytes, so the size is not a whole number of blocks.
  for (int i = 0; source.size() < (3u << 20) + 123; ++i) source += "linia " + std::to_string(i) + "\r\n";
  WriteBytes(Path("zrodlo.wdl"), source);
  struct Case {
    const char* what;
    // EXDEV, ENOSYS and EOPNOTSUPP each send the copy down the plain read-and-write path.
    int refused;  // how the kernel refuses, 0 when it copies
    uint64_t offset, length;
    bool upToTheEnd;      // a shorter source is no failure: what it holds is taken
    std::string content;  // the new content; "" for a failed copy
  };
  const Case cases[] = {
      {"the kernel's, whole", 0, 0, source.size(), false, source},
      {"the kernel's, up to the end", 0, 100, 5u << 20, true, source.substr(100)},
      {"another file system: the plain way", EXDEV, 0, 5u << 20, true, source},
      {"a kernel without it: the plain way", ENOSYS, 7, 1u << 20, false, source.substr(7, 1u << 20)},
      {"a source shorter than asked", 0, 0, source.size() + 1, false, ""},
      {"a source shorter than asked, the plain way", EOPNOTSUPP, 0, source.size() + 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("kopia.wdl"), "stara");
    ::chmod(Path("kopia.wdl").c_str(), 0640);
    SetKernelCopyRefusedForTesting(c.refused);
    const int in = ::open(Path("zrodlo.wdl").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    FileRewrite rewrite;
    // The second argument is the flush setting of this instance.
    ASSERT_TRUE(rewrite.Begin(Path("kopia.wdl"), GetParam()));
    uint64_t copied = 0;
    const bool ok = rewrite.CopyFrom(in, c.offset, c.length, c.upToTheEnd ? &copied : nullptr);
    ::close(in);
    // An empty content marks a source shorter than asked without upToTheEnd: the copy fails with
    // EIO, Commit fails too and "stara" remains.
    if (c.content.empty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(LastError(), EIO);
      EXPECT_FALSE(rewrite.Commit());
      EXPECT_EQ(ReadBytes(Path("kopia.wdl")), "stara");
    } else {
      ASSERT_TRUE(ok);
      if (c.upToTheEnd) {
        EXPECT_EQ(copied, c.content.size());
      }
      ASSERT_TRUE(rewrite.Commit());
      // Megabytes: compared whole, never printed.
      const std::string copy = ReadBytes(Path("kopia.wdl"));
      EXPECT_TRUE(copy == c.content) << copy.size() << " bytes copied";
      // The copied file keeps the 0640 mode of the file it replaced.
      EXPECT_EQ(Mode(Path("kopia.wdl")), 0640u);
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"program", "zrodlo.wdl", "kopia.wdl"}));
  }
}

// Each test runs twice, named Flushed for true and Scratch for false.
INSTANTIATE_TEST_SUITE_P(FlushedAndScratch, RewriteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Flushed" : "Scratch"; });
