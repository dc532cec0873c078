/// The certificate of the log service: made afresh for "localhost" and 127.0.0.1, signed by its own key, or read from
/// PEM files. A game that is told to trust the certificate's PEM file trusts the service.
#pragma once

#include <memory>
#include <string>

using X509 = struct x509_st;
using EVP_PKEY = struct evp_pkey_st;

namespace ember::devserver {

class LogCertificate final {
 public:
  /// Throws when OpenSSL cannot make one.
  static LogCertificate MakeSelfSigned();
  /// Throws when either file cannot be read as PEM.
  static LogCertificate FromFiles(const std::string& certificateFile, const std::string& keyFile);

  /// The certificate in PEM form: the file that a client trusts.
  std::string CertificatePem() const;

  /// Owned by this object.
  X509* Certificate() const { return _certificate.get(); }
  EVP_PKEY* Key() const { return _key.get(); }

 private:
  struct FreeCertificate {
    void operator()(X509* certificate) const;
  };
  struct FreeKey {
    void operator()(EVP_PKEY* key) const;
  };

  std::unique_ptr<X509, FreeCertificate> _certificate;
  std::unique_ptr<EVP_PKEY, FreeKey> _key;
};

}  // namespace ember::devserver
