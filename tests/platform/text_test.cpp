/*
 * Checks the text layer under the data files: conversion between UTF-8 and the single-byte code
 * page, reading lines, writing lines with CR LF, the block reader, and cleaning text into one
 * line. TextFileTest gives each test its own folder and reads results back as raw bytes, so every
 * expectation is about the exact bytes on disk. Block reading goes through Blocks. Blocks requires
 * the blocks to follow each other and to end at line ends, then returns their joined text for
 * comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolders.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

using namespace platform;

// Every byte from 0 to 255 must decode and encode back to itself, so the conversion loses nothing,
// even for bytes that no letter uses.
TEST(Codec, EveryByteValueRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
}

TEST(Codec, PolishLettersUseTheCodePageBytes) {
  EXPECT_EQ(ToCp1250("ł"), "\xB3");
  EXPECT_EQ(ToCp1250("mężczyzna"), "\x6D\xEA\xBF\x63\x7A\x79\x7A\x6E\x61");
  EXPECT_EQ(FromCp1250("\xA3\xF3\x64\x9F"), "Łódź");
  // Not in the code page, and bytes that are not UTF-8: "?".
  EXPECT_EQ(ToCp1250("日本"), "??");
  // A byte that is not valid UTF-8 becomes a single "?", and conversion goes on with the next
  // byte, so "b" still comes out.
  EXPECT_EQ(ToCp1250(std::string("a\xFF") + "b"), "a?b");
}

TEST(Codec, UpperCasesOnlyAsciiLetters) { EXPECT_EQ(UpperAscii("kowalska łucja ą-z"), "KOWALSKA łUCJA ą-Z"); }

class TextFileTest : public ::testing::Test {
 protected:
  TestFolders folders;
  std::string Path(const char* name) { return folders.Root() + "/" + name; }
  // Writes the bytes to in.txt and reads them back as lines, failing the test if the read reports
  // an error. Every case reuses the same file.
  std::vector<std::string> Lines(const std::string& bytes) {
    WriteBytes(Path("in.txt"), bytes);
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadAllLines(Path("in.txt"), lines));
    return lines;
  }
};

TEST_F(TextFileTest, ReaderDropsCrStopsAtCtrlZAndKeepsLastLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Each case pins one rule. A final CR LF adds no empty line, and a last line without an end is
  // kept. An empty middle line stays, and a Ctrl-Z byte ends the text even inside a line. A lone
  // CR stays in its line, and bytes are decoded from the code page.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nc", {"a", "", "c"}},
      {"one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"\x1A", {}},
      {"x\ry\r\n", {"x\ry"}},
      {"\xB3\xF3\r\n", {"łó"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(TextFileTest, OneMegabyteLineReadsWhole) {
  // 1 << 20 is 1048576 bytes. The middle line must come back with all of them, neither cut nor
  // split.
  const std::string big(1 << 20, 'x');
  const auto lines = Lines("a\r\n" + big + "\r\nb\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), big.size());
  EXPECT_EQ(lines[2], "b");
}

TEST_F(TextFileTest, WriterEncodesAndEndsLinesWithCrLf) {
  // Rewrite starts the file afresh and Append adds after it, so both writers' lines end up in
  // order. An empty line is a bare CR LF.
  TextWriter out(Path("out.txt"), TextWriter::Mode::Rewrite);
  out.WriteLine("Łódź");
  out.WriteLine("");
  ASSERT_TRUE(out.Close());
  TextWriter more(Path("out.txt"), TextWriter::Mode::Append);
  more.WriteLine("ł");
  ASSERT_TRUE(more.Close());
  EXPECT_EQ(ReadBytes(Path("out.txt")), "\xA3\xF3\x64\x9F\r\n\r\n\xB3\r\n");
}

TEST_F(TextFileTest, AnAppendNeverGoesThroughALink) {
  WriteBytes(Path("cel.txt"), "nie ruszać");
  std::filesystem::create_symlink(Path("cel.txt"), Path("logi.txt"));
  // The path is a link when the append opens it. The writer leaves a regular file holding only its
  // own line, and the link's target keeps its bytes.
  TextWriter log(Path("logi.txt"), TextWriter::Mode::Append);
  log.WriteLine("wpis");
  ASSERT_TRUE(log.Close());
  EXPECT_FALSE(std::filesystem::is_symlink(Path("logi.txt")));
  EXPECT_EQ(ReadBytes(Path("logi.txt")), "wpis\r\n");
  EXPECT_EQ(ReadBytes(Path("cel.txt")), "nie ruszać");
}

TEST_F(TextFileTest, ReaderRewindsAndRefusesAFolder) {
  WriteBytes(Path("r.txt"), "1\r\n2\r\n");
  TextReader in(Path("r.txt"));
  std::string line;
  while (in.ReadLine(line)) {
  }
  in.Rewind();
  ASSERT_TRUE(in.ReadLine(line));
  EXPECT_EQ(line, "1");
  // A default-made reader opened on a folder must report failure.
  TextReader folder;
  EXPECT_FALSE(folder.Open(folders.Root()));
}

// Reads a file block by block from `offset`: the blocks must follow each other and end at line
// ends (all but the last); gives their text joined.
std::string Blocks(TextBlockReader& in, uint64_t offset) {
  std::string text;
  std::string_view block;
  uint64_t at = 0;
  // at is where the block starts in the file. It must equal the offset plus the bytes joined so
  // far, so blocks neither overlap nor leave gaps.
  while (in.Next(block, at)) {
    EXPECT_EQ(at, offset + text.size());
    EXPECT_FALSE(block.empty());
    text += block;
    // A block without a final newline can only be the text's unfinished last line, so the next
    // call must report the end.
    if (text.back() != '\n') {
      EXPECT_FALSE(in.Next(block, at)) << "only the text's last line may lack its end";
      break;
    }
  }
  EXPECT_FALSE(in.Failed());
  return text;
}

TEST_F(TextFileTest, BlockReaderGivesWholeLinesUpToTheTextsEndWhateverTheFilesSize) {
  const std::string longLine(3 << 19, 'x');  // a block and a half
  std::string many;
  while (many.size() < (5 << 19)) many += "linia " + std::to_string(many.size()) + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t offset;
    std::string text;
    bool lastLineEnded;
  };
  // Offset 3 in "a\r\nbb\r\nc" skips the first line, giving "bb\r\nc" and TextEnd 3 + 5 = 8.
  // Offset 9 in a 3-byte file gives no text and TextEnd 9. A Ctrl-Z cuts the text at byte 4 while
  // Stamp still reports the whole file's size.
  const Case cases[] = {
      {"empty", "", 0, "", true},
      {"one line without its end", "a", 0, "a", false},
      {"small", "a\r\nb\r\n", 0, "a\r\nb\r\n", true},
      {"from a line's start", "a\r\nbb\r\nc", 3, "bb\r\nc", false},
      {"past the end", "a\r\n", 9, "", true},
      {"a Ctrl-Z ends it", "a\r\nb\x1A\r\nc\r\n", 0, "a\r\nb", false},
      {"a line longer than a block", "a\n" + longLine + "\nb", 0, "a\n" + longLine + "\nb", false},
      {"many blocks", many, 0, many, true},
      {"many blocks from an offset", many, 8, many.substr(8), true},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("blocks.txt"), c.bytes);
    TextBlockReader in;
    ASSERT_TRUE(in.Open(Path("blocks.txt"), c.offset)) << c.what;
    EXPECT_EQ(in.Stamp().size, c.bytes.size()) << c.what;
    EXPECT_EQ(Blocks(in, c.offset), c.text) << c.what;
    EXPECT_EQ(in.TextEnd(), c.offset + c.text.size()) << c.what;
    EXPECT_EQ(in.LastLineEnded(), c.lastLineEnded) << c.what;
  }
}

TEST_F(TextFileTest, BlockReaderReadsWhatTheFileGainedAfterItWasOpened) {
  // The reader is sized to the file it opened; lines written meanwhile are still read whole.
  for (size_t added : {size_t{10}, size_t{5000}, size_t{3} << 20}) {
    // The file is rewritten larger after Open. With 3 << 20 added bytes, the new text spans
    // several blocks beyond the size the reader started with.
    WriteBytes(Path("grows.txt"), "a\r\n");
    TextBlockReader in;
    ASSERT_TRUE(in.Open(Path("grows.txt")));
    const std::string more = std::string(added, 'y') + "\r\nz\r\n";
    WriteBytes(Path("grows.txt"), "a\r\n" + more);
    EXPECT_EQ(Blocks(in, 0), "a\r\n" + more) << added;
  }
}

TEST(OneLineTextTest, BreaksAndTabsBecomeABlankOtherControlsGo) {
  struct Case {
    std::string in, out;
  };
  // A break at the very end is dropped. Inside the text, each CR LF, lone CR or LF and tab becomes
  // one blank, so two LFs give two blanks. Other control bytes are dropped.
  const Case cases[] = {
      {"Nowak\n", "Nowak"},
      {"a\r\nb", "a b"},
      {"a\n\nb", "a  b"},
      {"a\rb\r", "a b"},
      {"x\x1Ay", "xy"},
      {"\x01", ""},
      {"\ttab", " tab"},
      {"del\x7F", "del"},
      {"linia\xE2\x80\xA8"
       "dalej",
       "linia dalej"},
      {"Łódź „cytat” \xC2\x81", "Łódź „cytat” \xC2\x81"},  // the undefined bytes' code points stay
      {"<b>a</b> > 1.", "<b>a</b> > 1."},
  };
  for (const Case& c : cases) EXPECT_EQ(OneLineText(c.in), c.out) << c.in;
  // Text taken over from another program loses the C1 controls too; every other character stays.
  const Case taken[] = {
      {"\xC2\x81No\xC2\x83wak\xC2\x88", "Nowak"},
      {"Jan\xC2\x90\tMaria\xC2\x98\xC2\x9F\xC2\x80", "Jan Maria"},
      {"Łódź „cytat” \xC2\xA0\xC2\xA7 ©", "Łódź „cytat” \xC2\xA0\xC2\xA7 ©"},
      {"a\x01\x7F\r\nb", "a b"},
      {"\xC2", "\xC2"},  // not UTF-8: left for the encoder to turn into "?"
  };
  // TextWithoutControls also drops the two-byte C1 controls that OneLineText keeps. A lone lead
  // byte that is not UTF-8 passes through unchanged.
  for (const Case& c : taken) EXPECT_EQ(TextWithoutControls(c.in), c.out) << c.in;
  // One whole UTF-8 character goes, two bytes in the first case and one in the second. An empty
  // string stays empty.
  EXPECT_EQ(WithoutFirstChar("Łódź"), "ódź");
  EXPECT_EQ(WithoutFirstChar("<a>"), "a>");
  EXPECT_EQ(WithoutFirstChar(""), "");
}
