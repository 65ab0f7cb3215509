#pragma once
// Throwaway certificate authorities and server certificates for the tests
// that reach the station service across the network, made with the openssl
// command line in the test's folder: EC P-256 keys, valid for two days.
//
// Needs Qt Core (QProcess).

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace corvex::testing {

// Runs `openssl` with `args` in `folder`; whether it ended well.
inline bool RunOpenssl(const QString& folder, const QStringList& args) {
  QProcess openssl;
  openssl.setWorkingDirectory(folder);
  openssl.setProcessChannelMode(QProcess::MergedChannels);  // its chatter is of no use here
  openssl.start("openssl", args);
  return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
         openssl.exitCode() == 0;
}

// A self-signed authority: `folder`/`name`.pem and `name`.key.
inline bool MakeAuthority(const QString& folder, const QString& name) {
  return RunOpenssl(folder, {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                             "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", name + ".key",
                             "-out", name + ".pem", "-days", "2", "-subj", "/CN=" + name});
}

// A server certificate `folder`/`name`.pem with its key `name`.key, signed
// by the authority `authority` (made by MakeAuthority), for the names in
// `alt_names` ("DNS:localhost", "IP:127.0.0.1").
inline bool MakeServerCertificate(const QString& folder, const QString& name,
                                  const QString& authority, const QStringList& alt_names) {
  const QString ext = folder + "/" + name + ".ext";
  QFile file(ext);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(("subjectAltName=" + alt_names.join(',') + "\n").toUtf8());
  file.close();
  return RunOpenssl(folder,
                    {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name}) &&
         RunOpenssl(folder, {"x509", "-req", "-in", name + ".csr", "-CA", authority + ".pem",
                             "-CAkey", authority + ".key", "-CAcreateserial", "-out", name + ".pem",
                             "-days", "2", "-extfile", ext});
}

}  // namespace corvex::testing
