#include "ui/marks/text_1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

#include "core/limits.h"

namespace corvex {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1. The undefined bytes 81,
// 8D, 8F, 90 and 9D keep their own value (the C1 control of that number), so
// that they survive a round trip through a widget.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int ByteOf(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == u) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t{b}));
  }
  return text;
}

std::string ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const int b = ByteOf(ch);
    bytes.push_back(static_cast<char>(b < 0 ? '?' : b));
  }
  return bytes;
}

bool IsCp1252(QChar ch) { return ByteOf(ch) >= 0; }

bool IsStorableChar(QChar ch) {
  const int byte = ByteOf(ch);
  return byte >= 0 && SettingsFileCanHold(static_cast<char>(byte));
}

QString FromCoreText(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
  if (!utf8.hasError()) return decoded;
  return FromCp1252(text);
}

QValidator::State SettingsTextValidator::validate(QString& input, int& /*pos*/) const {
  for (const QChar ch : input) {
    if (!IsStorableChar(ch)) return Invalid;
  }
  return Acceptable;
}

}  // namespace corvex
