#pragma once
// The input box of the PS generators (Insert Text, Scrolling Text): a
// field wide enough to see a long text, the count of characters against
// the limit as it is typed, and OK that refuses a text over the limit with
// the generators' own message while the dialog stays open with the text,
// so that the operator shortens it instead of typing it again.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "core/session.h"

class QLabel;
class QLineEdit;

namespace corvex {

class TextInputDialog : public QDialog {
  Q_OBJECT

 public:
  // `prompt` above the field; `limit` characters at most.
  TextInputDialog(const QString& prompt, int limit, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // How a refusal is told (the message in Windows-1252, as the Ui shows
  // its messages); unset: nothing is told, the dialog just stays open.
  void set_refusal_sink(std::function<void(const std::string&)> sink) {
    refusal_sink_ = std::move(sink);
  }
  // Marks what a radio shows of the text differently under the wire
  // setting, as the cells do.
  void MarkForRadio(std::function<WireCharset()> charset);
  // "12 / 400".
  QString countText() const;

  // OK: the text is taken only within the limit.
  void accept() override;

 private:
  void ShowCount();

  int limit_;
  QLineEdit* edit_ = nullptr;
  QLabel* count_ = nullptr;
  std::function<void(const std::string&)> refusal_sink_;
};

}  // namespace corvex
