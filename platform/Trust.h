// Signed setup programs (our stand-in for the platform's trust check of signed executables).
//
// The publisher signs a setup program by appending a trailer of ours to it:
//   [program bytes][Ed25519 signature of the program bytes, 64 bytes]["WDLSIG01", 8 bytes]
// The program checks the signature against the publisher's public key (PEM, SubjectPublicKeyInfo)
// before it starts the file. The private key never travels with the program.
#pragma once

#include <string>

namespace platform {

enum class TrustResult {
  Trusted,       // signed with the publisher's key, not a byte changed
  Unsigned,      // no trailer at all
  BadSignature,  // a trailer whose signature does not check out: changed bytes or another signer
  BadKey,        // the publisher's key is no Ed25519 public key
};

TrustResult CheckSignedFile(const std::string& fileBytes, const std::string& publicKeyPem);

// The program bytes with the trailer appended; false when the key is no Ed25519 private key.
bool SignFile(const std::string& programBytes, const std::string& privateKeyPem, std::string& signedBytes);

// A new Ed25519 key pair as PEM texts (private: PKCS#8, public: SubjectPublicKeyInfo).
bool NewSigningKey(std::string& privateKeyPem, std::string& publicKeyPem);

}  // namespace platform
