// MD5 through OpenSSL's digest interface, fed in pieces.
#include "delivery/Md5Digest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

struct Md5Digest::Context {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Digest::Md5Digest() : m_context(std::make_unique<Context>()) {
  if (m_context->ctx == nullptr) throw std::runtime_error("MD5 digest cannot be made");
  Reset();
}

Md5Digest::~Md5Digest() = default;

void Md5Digest::Reset() {
  if (EVP_DigestInit_ex(m_context->ctx, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  m_length = 0;
}

void Md5Digest::Update(std::string_view bytes) {
  if (bytes.empty()) return;
  if (EVP_DigestUpdate(m_context->ctx, bytes.data(), bytes.size()) != 1)
    throw std::runtime_error("MD5 digest failed");
  m_length += static_cast<int64_t>(bytes.size());
}

std::string Md5Digest::HexDigest() const {
  // A copy is finished, so the running digest can take more bytes.
  EVP_MD_CTX* copy = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = copy != nullptr && EVP_MD_CTX_copy_ex(copy, m_context->ctx) == 1 &&
                  EVP_DigestFinal_ex(copy, digest, &length) == 1;
  EVP_MD_CTX_free(copy);
  if (!ok) throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

bool Md5Digest::OfFile(const std::string& path, Md5Digest& digest, std::string& error) {
  digest.Reset();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Pieces of 1 MiB: few calls, and the file is never held whole.
  std::vector<char> buffer(1 << 20);
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
    digest.Update(std::string_view(buffer.data(), n));
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}
