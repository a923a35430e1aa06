/*
 * Builds a small chain of trust in memory with OpenSSL: a self-signed authority and a server
 * certificate signed by it, both on fresh P-256 keys. The authority comes first, because the
 * server's certificate takes its issuer name and key identifier from it. Only the authority's
 * certificate is written to disk, for clients to load; the private keys stay in memory until the
 * destructor frees them.
 */
#include "engine/net/testing/TestCertificates.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace engine::net::testing {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
  Check(ext != nullptr, "extension");
  // Adds a copy at the end (-1), so the original is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for key, signed by signer_key; issuer null makes it self-signed.
X509* MakeCertificate(EVP_PKEY* key, EVP_PKEY* signer_key, X509* issuer, const char* name,
                      long serial, bool ca) {
  X509* cert = X509_new();
  Check(cert != nullptr, "X509_new");
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* subject = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Tells OpenSSL where "hash" and "keyid" take their keys from; the public key must already be
  // set.
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  AddExtension(cert, &ctx, NID_subject_key_identifier, "hash");
  if (ca) {
    AddExtension(cert, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, &ctx, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, &ctx, NID_authority_key_identifier, "keyid:always");
    AddExtension(cert, &ctx, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, &ctx, NID_ext_key_usage, "serverAuth");
    // The only name clients can match, so "localhost" fails even though it reaches the same
    // server.
    AddExtension(cert, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
  }
  // Signed last, as the signature covers every field above.
  Check(X509_sign(cert, signer_key, EVP_sha256()) > 0, "X509_sign");
  return cert;
}

}  // namespace

TestCertificates::TestCertificates() {
  m_ca_key = EVP_EC_gen("P-256");
  m_server_key = EVP_EC_gen("P-256");
  Check(m_ca_key && m_server_key, "EVP_EC_gen");
  m_ca_cert = MakeCertificate(m_ca_key, m_ca_key, nullptr, "ferrule test CA", 1, true);
  m_server_cert = MakeCertificate(m_server_key, m_ca_key, m_ca_cert, "127.0.0.1", 2, false);
  // Process id and object address keep the files of live instances apart.
  m_ca_file = (std::filesystem::temp_directory_path() /
               ("ferrule_test_ca_" + std::to_string(getpid()) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pem"))
                  .string();
  FILE* f = std::fopen(m_ca_file.c_str(), "wb");
  Check(f != nullptr, "cannot write the CA file");
  // Checked after the close, so the file is closed either way.
  const bool written = PEM_write_X509(f, m_ca_cert) == 1;
  std::fclose(f);
  Check(written, "PEM_write_X509");
}

TestCertificates::~TestCertificates() {
  // This overload reports errors instead of throwing from a destructor.
  std::error_code ignored;
  std::filesystem::remove(m_ca_file, ignored);
  X509_free(m_server_cert);
  X509_free(m_ca_cert);
  EVP_PKEY_free(m_server_key);
  EVP_PKEY_free(m_ca_key);
}

}  // namespace engine::net::testing
