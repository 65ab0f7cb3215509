#pragma once
// The SHA-256 of a token as the station's token list holds it: what the
// service looks a client's token up by, what `token new` prints, what the
// feed's HTTP listener compares. Only hashes are ever compared.

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace corvex {

inline std::array<std::uint8_t, 32> TokenSha256(std::string_view token) {
  const QByteArray hash =
      QCryptographicHash::hash(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())),
                               QCryptographicHash::Sha256);
  std::array<std::uint8_t, 32> sha256{};
  std::copy(hash.begin(), hash.end(), sha256.begin());
  return sha256;
}

}  // namespace corvex
