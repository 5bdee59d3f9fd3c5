// podpisz <private key PEM> <setup program> <signed setup program>
// The publisher's signing of a setup program: appends the signature trailer that the program
// checks before it starts a downloaded setup program (format in platform/Trust.h). The private
// key stays with the publisher; the program folder ships only the public key.
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "platform/Trust.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: podpisz <private key PEM> <setup program> <signed setup program>\n");
    return 2;
  }
  std::string key, program, signedProgram;
  if (!platform::ReadFileBytes(argv[1], key) || !platform::ReadFileBytes(argv[2], program)) {
    std::fprintf(stderr, "podpisz: cannot read %s\n", key.empty() ? argv[1] : argv[2]);
    return 1;
  }
  if (!platform::SignFile(program, key, signedProgram)) {
    std::fprintf(stderr, "podpisz: %s is no Ed25519 private key\n", argv[1]);
    return 1;
  }
  if (!platform::WriteFileBytes(argv[3], signedProgram)) {
    std::fprintf(stderr, "podpisz: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
