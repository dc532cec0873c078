/*
 * Makes or loads the certificate and key with which the log service identifies itself, and writes
 * the certificate out as PEM for clients. Both ways of getting one fill the same two owning
 * pointers, so whatever has been made or read is freed when a later step throws.
 */
#include "devserver/log_certificate.h"

#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace ember::devserver {
namespace {

constexpr long kValidSeconds = 30L * 24 * 60 * 60;
constexpr char kCommonName[] = "localhost";
/// The names that a client on this machine may use to reach the service.
constexpr char kAlternativeNames[] = "DNS:localhost,IP:127.0.0.1";

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("Cannot make the log service's " + what); }

// Builds the extension from OpenSSL's text form. The certificate stands as both issuer and subject
// in the context, as it signs itself.
void AddExtension(X509* certificate, int id, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
  if (!extension) Fail("certificate extension");
  // This adds a copy at the end of the list, so our own extension is still ours to free.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, CloseFile> OpenPem(const std::string& path) {
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error(fmt::format("Cannot read {}", path));
  return file;
}

}  // namespace

void LogCertificate::FreeCertificate::operator()(X509* certificate) const { X509_free(certificate); }
void LogCertificate::FreeKey::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

LogCertificate LogCertificate::MakeSelfSigned() {
  LogCertificate made;
  made._key.reset(EVP_EC_gen("P-256"));
  if (!made._key) Fail("key");
  made._certificate.reset(X509_new());
  X509* certificate = made._certificate.get();
  if (!certificate) Fail("certificate");

  // X.509 counts versions from zero: 2 means version 3, the one that has extensions.
  X509_set_version(certificate, 2);
  // A fresh serial for each run, so that no client mistakes one run's certificate for another's.
  ASN1_INTEGER_set_int64(X509_get_serialNumber(certificate), static_cast<std::int64_t>(std::time(nullptr)));
  // Valid from a minute ago, so that a client whose clock is slightly behind accepts it too.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), kValidSeconds);
  X509_set_pubkey(certificate, made._key.get());
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kCommonName), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate requires.
  X509_set_issuer_name(certificate, name);
  AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate, NID_ext_key_usage, "serverAuth");
  // The identifier is a hash of the public key, so the key must have been set before this.
  AddExtension(certificate, NID_subject_key_identifier, "hash");
  AddExtension(certificate, NID_subject_alt_name, kAlternativeNames);
  // The signature covers everything set above, so it comes last; a later change would make it
  // invalid.
  if (X509_sign(certificate, made._key.get(), EVP_sha256()) == 0) Fail("certificate's signature");
  return made;
}

LogCertificate LogCertificate::FromFiles(const std::string& certificateFile, const std::string& keyFile) {
  LogCertificate read;
  // The file stays open until the end of the statement, which is after the read. Only the first
  // certificate in it is taken.
  read._certificate.reset(PEM_read_X509(OpenPem(certificateFile).get(), nullptr, nullptr, nullptr));
  if (!read._certificate) throw std::runtime_error(fmt::format("{} holds no PEM certificate", certificateFile));
  // Without a callback, OpenSSL asks for the passphrase of an encrypted key at the terminal.
  read._key.reset(PEM_read_PrivateKey(OpenPem(keyFile).get(), nullptr, nullptr, nullptr));
  if (!read._key) throw std::runtime_error(fmt::format("{} holds no PEM private key", keyFile));
  return read;
}

std::string LogCertificate::CertificatePem() const {
  const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), &BIO_free);
  if (!memory || PEM_write_bio_X509(memory.get(), _certificate.get()) == 0) Fail("certificate's PEM form");
  char* data = nullptr;
  // The data belongs to the BIO and has no terminating zero, so it is copied by its size before
  // the BIO is freed.
  const long size = BIO_get_mem_data(memory.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace ember::devserver
