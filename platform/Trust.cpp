/*
 * Signs and checks setup files with Ed25519 through OpenSSL's EVP interface. SignFile appends the
 * 64-byte signature and the eight-byte marker to the program bytes; CheckSignedFile reads them
 * back from the end and verifies the signature over everything before them. NewSigningKey makes a
 * key pair whose PEM texts the other two read through ReadKey, which takes only Ed25519 keys.
 */
#include "platform/Trust.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace platform {

namespace {

constexpr char kMagic[] = "WDLSIG01";
constexpr size_t kMagicSize = sizeof(kMagic) - 1;
constexpr size_t kSignatureSize = 64;

// Deleters for std::unique_ptr, so each OpenSSL object is freed on every return path.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct MdFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Parses a PEM key without a passphrase callback; null when the text does not parse or the key is
// not Ed25519.
Key ReadKey(const std::string& pem, bool isPrivate) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                    : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

std::string WritePem(EVP_PKEY* key, bool isPrivate) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  if (!bio) return {};
  const int ok = isPrivate ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
                           : PEM_write_bio_PUBKEY(bio.get(), key);
  if (!ok) return {};
  char* data = nullptr;
  // The BIO's memory is copied into the string before the BIO is freed on return.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

TrustResult CheckSignedFile(const std::string& fileBytes, const std::string& publicKeyPem) {
  // The key is checked first, so a bad key gives BadKey whatever the file holds.
  const Key key = ReadKey(publicKeyPem, false);
  if (!key) return TrustResult::BadKey;
  // The marker must be the file's last bytes; without it the file counts as unsigned.
  if (fileBytes.size() < kMagicSize || fileBytes.compare(fileBytes.size() - kMagicSize, kMagicSize, kMagic) != 0)
    return TrustResult::Unsigned;
  // A trailer too short for its signature is a damaged one.
  if (fileBytes.size() < kSignatureSize + kMagicSize) return TrustResult::BadSignature;
  // For a 1000-byte file the program is the first 928 bytes and the signature bytes 928 to 991.
  const size_t programSize = fileBytes.size() - kMagicSize - kSignatureSize;
  const auto* signature = reinterpret_cast<const unsigned char*>(fileBytes.data() + programSize);
  std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
  // Ed25519 signs the message itself, so no digest is named and the one-shot verify takes the
  // whole program at once; each call must return exactly 1.
  const bool valid = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                     EVP_DigestVerify(ctx.get(), signature, kSignatureSize,
                                      reinterpret_cast<const unsigned char*>(fileBytes.data()), programSize) == 1;
  return valid ? TrustResult::Trusted : TrustResult::BadSignature;
}

bool SignFile(const std::string& programBytes, const std::string& privateKeyPem, std::string& signedBytes) {
  const Key key = ReadKey(privateKeyPem, true);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
  unsigned char signature[kSignatureSize];
  size_t size = sizeof signature;
  // A signature of any length but 64 is refused, since CheckSignedFile reads exactly that many
  // bytes.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature, &size, reinterpret_cast<const unsigned char*>(programBytes.data()),
                     programBytes.size()) != 1 ||
      size != kSignatureSize)
    return false;
  signedBytes = programBytes;
  signedBytes.append(reinterpret_cast<const char*>(signature), size);
  signedBytes.append(kMagic, kMagicSize);
  return true;
}

bool NewSigningKey(std::string& privateKeyPem, std::string& publicKeyPem) {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  if (!key) return false;
  privateKeyPem = WritePem(key.get(), true);
  publicKeyPem = WritePem(key.get(), false);
  return !privateKeyPem.empty() && !publicKeyPem.empty();
}

}  // namespace platform
