// Signed setup programs, starting a checked program, and the tests' loopback-only network.
#include "platform/Trust.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TestFolders.h"
#include "platform/Files.h"
#include "platform/Internet.h"
#include "platform/Process.h"

using namespace platform;
namespace fs = std::filesystem;

// Two key pairs let a file signed with the second key be checked against the first key's public
// half.
TEST(TrustTest, OnlyTheSignersUnchangedFileIsTrusted) {
  std::string privateKey, publicKey, otherPrivate, otherPublic;
  ASSERT_TRUE(NewSigningKey(privateKey, publicKey));
  ASSERT_TRUE(NewSigningKey(otherPrivate, otherPublic));
  const std::string program = "#!/bin/sh\nexit 0\n";
  std::string signedProgram, foreign;
  ASSERT_TRUE(SignFile(program, privateKey, signedProgram));
  ASSERT_TRUE(SignFile(program, otherPrivate, foreign));
  // Signing keeps the program's bytes and appends a trailer the test expects to be 72 bytes, so
  // the 17-byte program becomes 89 bytes.
  EXPECT_EQ(signedProgram.size(), program.size() + 72);
  EXPECT_EQ(signedProgram.substr(0, program.size()), program) << "the program's bytes stay as they were";

  struct Case {
    const char* what;
    std::string bytes, key;
    TrustResult result;
  };
  // Cutting the first 10 bytes keeps the trailer but changes the bytes it covers, so the signature
  // fails rather than the file reading as unsigned. An empty key, or the private key in place of
  // the public one, gives BadKey.
  std::vector<Case> cases = {
      {"signed", signedProgram, publicKey, TrustResult::Trusted},
      {"unsigned", program, publicKey, TrustResult::Unsigned},
      {"empty", "", publicKey, TrustResult::Unsigned},
      {"another signer", foreign, publicKey, TrustResult::BadSignature},
      {"trailer cut", signedProgram.substr(10), publicKey, TrustResult::BadSignature},
      {"no key", signedProgram, "", TrustResult::BadKey},
      {"private key given as the public one", signedProgram, privateKey, TrustResult::BadKey},
  };
  // Every seventh byte is flipped by XOR with 0x20, which always changes it. For the 89-byte file
  // that covers offsets 0 to 84. The flip at 84 falls in the last 8 bytes (81 to 88), where the
  // file then reads as unsigned instead of badly signed.
  for (size_t i = 0; i < signedProgram.size(); i += 7) {
    std::string flipped = signedProgram;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x20);
    const bool inMagic = i >= signedProgram.size() - 8;
    cases.push_back(
        {"one flipped byte", flipped, publicKey, inMagic ? TrustResult::Unsigned : TrustResult::BadSignature});
  }
  for (const Case& c : cases) EXPECT_EQ(CheckSignedFile(c.bytes, c.key), c.result) << c.what;
  std::string out;
  EXPECT_FALSE(SignFile(program, publicKey, out)) << "signing needs the private key";
}

TEST(TrustTest, CheckedProgramStartsFromTheFileItChecked) {
  TestFolders folders;
  const std::string marker = folders.Root() + "/ran";
  const std::string path = folders.Root() + "/nowy.exe";
  WriteBytes(path, "#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
  bool checked = false;
  std::string seen;
  // The check callback sees the file's bytes and refuses them. Nothing starts, checked stays false
  // and the owner's execute bit stays clear.
  EXPECT_FALSE(StartCheckedProgram(
      path, {"a b"},
      [&](const std::string& bytes) {
        seen = bytes;
        return false;
      },
      checked));
  EXPECT_FALSE(checked);
  EXPECT_EQ(seen, ReadBytes(path));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << "refused: not made executable";

  // A link in place of the file is not followed.
  fs::create_symlink(path, folders.Root() + "/link.exe");
  EXPECT_FALSE(StartCheckedProgram(
      folders.Root() + "/link.exe", {}, [](const std::string&) { return true; }, checked));
  // Given a link to the file, the start fails with ELOOP even though this callback would accept.
  EXPECT_EQ(LastError(), ELOOP);

  ASSERT_TRUE(StartCheckedProgram(
      path, {"a b"}, [](const std::string&) { return true; }, checked));
  EXPECT_TRUE(checked);
  // The started program runs on its own, so the test polls for the marker up to 500 times at 10
  // ms, five seconds in all.
  for (int i = 0; i < 500 && ReadBytes(marker).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(marker), "a b\n") << "its argument arrives whole, no shell splits it";
}

TEST(InternetTest, TestsReachNoAddressButLoopback) {
  bool called = false;
  HttpHandlers h;
  h.onHeaders = [&](int, long long) { return called = true; };
  const auto start = std::chrono::steady_clock::now();
  // A non-loopback name must end in ConnectionFailed within a second, and onHeaders must never be
  // called.
  const HttpOutcome outcome =
      HttpGet("http://norwel.example/norwel/wendolia/program/wendolia_wersja.bin", "UPDATE CHECK", h);
  EXPECT_EQ(outcome.result, HttpResult::ConnectionFailed);
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "refused before any lookup";
  // Web addresses only: a setting cannot turn a request into a file read.
  bool read = false;
  h.onData = [&](const char*, size_t) { return read = true; };
  EXPECT_EQ(HttpGet("file://127.0.0.1/etc/passwd", "UPDATE CHECK", h).result, HttpResult::ConnectionFailed);
  EXPECT_FALSE(read);
}
