#pragma once
// corvex-cli feed --poll: a now-playing JSON document fetched every few
// seconds (a streaming server's status page, a web-radio suite's API). The
// message is the document's top-level values, or the values that --pick
// names; it goes to the feed like a datagram or a line does. Conditional
// requests keep an unchanged document cheap; a failing one is logged once
// and asked for less and less often.

#include <QByteArray>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QNetworkReply;

namespace corvex::cli {

// One --pick: the field's name and where its value lives in the document.
// A step is a key (of an object) or an index (of an array).
struct PollPick {
  std::string name;  // lower case, as the template's keys
  std::string path;  // as given, for the log
  std::vector<std::variant<std::string, int>> steps;
};

// "PATH" or "NAME=PATH". PATH is dotted keys, each with any number of [n]
// indexes after it ("icestats.source[0].title", "[0].now_playing.song.title");
// the name defaults to the last key. Nothing, with `error` set, for a path
// that cannot be read.
std::optional<PollPick> ReadPick(std::string_view text, std::string& error);

// What `pick` finds in `root`: a string, a number or true/false as text (null
// as an empty text). A key on an array looks in the array's objects and takes
// the first that has it; [0] on an object is the object itself, so that a
// list that holds a single item as the item alone (Icecast's "source") is
// read the same way either way. Nothing when the path leads nowhere or to an
// object or array; `why` then says so.
std::optional<std::string> PickValue(const QJsonValue& root, const PollPick& pick,
                                     std::string& why);

// The message of a document (UTF-8 JSON), or nothing with `why` set. Without
// picks: the document's top-level strings, numbers and true/false as one
// object. With one pick: its value is also the message's line, and an
// "Artist - Title" value gives {artist} and {title} as a plain line does.
// With several: one field per pick.
std::optional<std::string> PollMessage(const QByteArray& document,
                                       const std::vector<PollPick>& picks, std::string& why);

// The URL of --poll, checked: http:// or https:// with a host. Nothing, with
// `error` set, otherwise.
std::optional<QUrl> ReadPollUrl(const std::string& text, std::string& error);

class FeedPoll {
 public:
  using Offer = std::function<void(std::string_view raw, const char* source)>;
  using Log = std::function<void(const std::string& line, bool failure)>;

  FeedPoll(QUrl url, double every, std::vector<PollPick> picks, Offer offer, Log log);
  ~FeedPoll();
  FeedPoll(const FeedPoll&) = delete;
  FeedPoll& operator=(const FeedPoll&) = delete;

  // The first request goes out at once.
  void Start();

  // What keeps the wait before the next request: `later(wait, next)` calls
  // `next` once `wait` has passed. The poller's own timer unless a test
  // plays the clock (and sees each wait the back-off chose).
  using Later = std::function<void(std::chrono::milliseconds wait, std::function<void()> next)>;
  void set_later(Later later) { later_ = std::move(later); }

 private:
  void Fetch();
  void FetchAfter(double seconds);
  void Done();
  void Succeeded();
  void Failed(const std::string& why);

  QUrl url_;           // without the user and password
  QByteArray auth_;    // Authorization header from the URL's user:password
  std::string shown_;  // the URL as the log shows it
  double every_;
  std::vector<PollPick> picks_;
  Offer offer_;
  Log log_;

  QNetworkAccessManager manager_;
  QNetworkReply* reply_ = nullptr;
  QTimer next_;
  Later later_;
  QTimer deadline_;
  bool timed_out_ = false;
  bool too_big_ = false;
  // The validators of the last document taken, for a conditional request.
  QByteArray etag_;
  QByteArray last_modified_;
  std::optional<std::string> last_message_;
  std::optional<std::string> failure_;  // the reason while failing
  double wait_;                         // before the next request
};

}  // namespace corvex::cli
