#pragma once
// Options > Find Encoder...: the serial ports of this computer (an adapter
// with the name the system gives it), and the search for the encoder on them
// (serial/encoder_search.h). Nothing is opened until the operator presses
// Start; each port then shows how its probe goes, the rate being tried and
// its result, and the line under the list names what was found. Use takes
// the port and rate of the found encoder selected in the list; the window
// checks them in the Options menu as if the operator had chosen them.
//
// The dialog never touches a port itself: the window's search runs the
// probes over the window's own link, the window taking no other input
// meanwhile, and Stop (or Esc, or closing the dialog) ends it after the
// exchange in flight.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "serial/encoder_search.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvex {

class FindEncoderDialog : public QDialog, private SearchEvents {
  Q_OBJECT

 public:
  // Runs the search of `ports`, telling `events` as it goes; returns when
  // it is over.
  using Search = std::function<std::vector<PortSearchResult>(const std::vector<SearchPort>& ports,
                                                             SearchEvents& events)>;
  // `bauds`: the rates the search tries, in order (named above the list);
  // `stop` asks the search that runs to end.
  FindEncoderDialog(std::vector<SearchPort> ports, std::vector<int> bauds, Search search,
                    std::function<void()> stop, QWidget* parent = nullptr);

  // The found port that Use took (after accepted).
  const std::optional<PortSearchResult>& chosen() const { return chosen_; }
  bool running() const { return running_; }

  // Start: searches every port listed.
  void Start();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // SearchEvents
  void Trying(const SearchPort& port, int baud) override;
  void Done(const PortSearchResult& result) override;

  QTreeWidgetItem* RowOf(const SearchPort& port) const;
  void ShowRunning(bool running);
  void ShowFound();
  void Use();

  std::vector<SearchPort> ports_;
  Search search_;
  std::function<void()> stop_;
  std::vector<PortSearchResult> results_;
  std::optional<PortSearchResult> chosen_;
  bool running_ = false;
  QTreeWidget* list_;
  QLabel* result_;
  QPushButton* start_;
  QPushButton* stop_button_;
  QPushButton* use_;
  QPushButton* close_;
};

}  // namespace corvex
