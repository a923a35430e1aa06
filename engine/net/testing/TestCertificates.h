// A throw-away certificate authority and a server certificate for 127.0.0.1 it signed, for
// HTTPS tests that verify the peer like production does.
//
//   engine::net::testing::TestCertificates certs;
//   engine::net::testing::TestHttpServer https(certs);   // serves with certs' server pair
//   request->SetCaFile(certs.caFile());                  // the client trusts the test CA
#pragma once

#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace engine::net::testing {

class TestCertificates {
 public:
  // Makes both certificates (valid from an hour ago for a day) and writes the CA's to a
  // temporary PEM file; throws when OpenSSL fails.
  TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;
  // Frees the keys and certificates and removes the file.
  ~TestCertificates();

  const std::string& caFile() const { return m_ca_file; }
  // The server's certificate (subject alternative name IP:127.0.0.1 only) and key; owned
  // here.
  X509* serverCert() const { return m_server_cert; }
  EVP_PKEY* serverKey() const { return m_server_key; }

 private:
  EVP_PKEY* m_ca_key = nullptr;
  X509* m_ca_cert = nullptr;
  EVP_PKEY* m_server_key = nullptr;
  X509* m_server_cert = nullptr;
  std::string m_ca_file;
};

}  // namespace engine::net::testing
