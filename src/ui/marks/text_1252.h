#pragma once
// The model keeps every text as single-byte Windows-1252 characters, the way
// the encoder and the settings files carry them; widgets show QStrings. These
// helpers convert at the widget boundary. Every byte value 0..255 round-trips
// unchanged (the five bytes 1252 leaves undefined map to the C1 controls).

#include <QString>
#include <QValidator>
#include <string>

namespace corvex {

QString FromCp1252(const std::string& bytes);
// Characters that have no Windows-1252 byte become "?".
std::string ToCp1252(const QString& text);
// True when `ch` has a Windows-1252 byte.
bool IsCp1252(QChar ch);
// True when `ch` has a Windows-1252 byte that a settings file can hold in a
// text (SettingsFileCanHold: not the double quote, CR or LF).
bool IsStorableChar(QChar ch);

// Text the core composed for the operator (messages, the caption): UTF-8 when
// it is valid UTF-8 (file paths are), Windows-1252 otherwise (model texts).
QString FromCoreText(const std::string& text);

// For the text boxes whose contents end up in a settings file: refuses the
// double quote, which the file format cannot carry, and every character that
// has no Windows-1252 byte. The length limit is the line edit's maxLength.
class SettingsTextValidator : public QValidator {
 public:
  explicit SettingsTextValidator(QObject* parent = nullptr) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};

}  // namespace corvex
