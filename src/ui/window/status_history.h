#pragma once
// View > Status History: the last results the status bar showed (how each
// transaction ended, the service's notices, live changes, a port change's
// note), each with the time it came, newest last. The panels show one text
// at a time and cut a long one: here every one is whole.

#include <QDialog>
#include <QString>
#include <deque>

#include "core/ports.h"

class QListWidget;

namespace corvex {

class StatusHistory {
 public:
  static constexpr std::size_t kKept = 50;

  // `text` came at `now`; the oldest beyond kKept goes.
  void Add(const LocalDateTime& now, const QString& text);
  // "22:09:14  Send Basic done 22:09:14", oldest first.
  const std::deque<QString>& lines() const { return lines_; }
  // Shows the history in a window of its own (dlgStatusHistory), kept up to
  // date while it is open.
  void Open(QWidget* parent);

 private:
  void Fill();

  std::deque<QString> lines_;
  QDialog* dialog_ = nullptr;  // owned by its parent window
  QListWidget* list_ = nullptr;
};

}  // namespace corvex
