#include "cli/feed/feed_poll.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvex::cli {

namespace {

// A now-playing document is a few KiB; a larger answer is no such document
// and is not kept in memory.
constexpr qint64 kMaxDocumentBytes = 4 * 1024 * 1024;
// A failing document is asked for at most this far apart (or every --every
// seconds when that is longer).
constexpr double kMaxWait = 300.0;
// A request waits at most this long for its answer (or --every when shorter).
constexpr double kMaxRequestSeconds = 10.0;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TextOf(double number) {
  if (std::abs(number) < 1e15 && number == std::floor(number)) {
    return std::to_string(static_cast<long long>(number));
  }
  return QString::number(number, 'g', 15).toStdString();
}

}  // namespace

std::optional<PollPick> ReadPick(std::string_view text, std::string& error) {
  PollPick pick;
  std::string_view path = text;
  if (const std::size_t eq = text.find('='); eq != std::string_view::npos) {
    pick.name = Lower(std::string(text.substr(0, eq)));
    path = text.substr(eq + 1);
    if (pick.name.empty() || pick.name.find_first_of(".[]{} ") != std::string::npos) {
      error = "--pick: not a field name: " + std::string(text.substr(0, eq));
      return std::nullopt;
    }
  }
  pick.path = std::string(path);
  const auto bad = [&] {
    error = "--pick: not a path: " + std::string(path);
    return std::nullopt;
  };
  if (path.empty()) return bad();
  std::string last_key;
  std::size_t pos = 0;
  bool first = true;
  while (true) {
    // One step: a key (empty only at the start before an index), then [n]s.
    const std::size_t end = path.find_first_of(".[]", pos);
    const std::string key(path.substr(pos, end == std::string_view::npos ? path.npos : end - pos));
    pos = end == std::string_view::npos ? path.size() : end;
    if (!key.empty()) {
      pick.steps.emplace_back(key);
      last_key = key;
    }
    bool indexed = false;
    while (pos < path.size() && path[pos] == '[') {
      const std::size_t close = path.find(']', pos);
      if (close == std::string_view::npos || close == pos + 1 || close - pos > 7) return bad();
      int index = 0;
      for (std::size_t i = pos + 1; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(path[i]))) return bad();
        index = index * 10 + (path[i] - '0');
      }
      pick.steps.emplace_back(index);
      indexed = true;
      pos = close + 1;
    }
    // Only the first step may lack a key: a document that is an array.
    if (key.empty() && !(indexed && first)) return bad();
    first = false;
    if (pos == path.size()) break;
    if (path[pos] != '.' || pos + 1 == path.size()) return bad();
    ++pos;
  }
  if (pick.name.empty()) {
    if (last_key.empty()) {
      error = "--pick: a path of indexes only needs a name (NAME=PATH): " + std::string(path);
      return std::nullopt;
    }
    pick.name = Lower(last_key);
  }
  return pick;
}

std::optional<std::string> PickValue(const QJsonValue& root, const PollPick& pick,
                                     std::string& why) {
  QJsonValue value = root;
  for (const auto& step : pick.steps) {
    if (const auto* key = std::get_if<std::string>(&step)) {
      const QString name = QString::fromStdString(*key);
      if (value.isArray()) {
        QJsonValue found;
        for (const QJsonValue item : value.toArray()) {
          if (item.isObject() && item.toObject().contains(name)) {
            found = item.toObject().value(name);
            break;
          }
        }
        value = found;
      } else {
        value = value.isObject() ? value.toObject().value(name) : QJsonValue(QJsonValue::Undefined);
      }
    } else {
      const int index = std::get<int>(step);
      if (value.isArray()) {
        const QJsonArray array = value.toArray();
        value = index < array.size() ? array.at(index) : QJsonValue(QJsonValue::Undefined);
      } else if (!(value.isObject() && index == 0)) {
        value = QJsonValue(QJsonValue::Undefined);
      }
    }
    if (value.isUndefined()) {
      why = "no " + pick.path + " in the document";
      return std::nullopt;
    }
  }
  switch (value.type()) {
    case QJsonValue::String:
      return value.toString().toStdString();
    case QJsonValue::Double:
      return TextOf(value.toDouble());
    case QJsonValue::Bool:
      return value.toBool() ? "true" : "false";
    case QJsonValue::Null:
      return std::string();
    default:
      why = pick.path + " is no text but an " +
            (value.isArray() ? std::string("array") : std::string("object"));
      return std::nullopt;
  }
}

std::optional<std::string> PollMessage(const QByteArray& document,
                                       const std::vector<PollPick>& picks, std::string& why) {
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(document, &parse);
  if (parse.error != QJsonParseError::NoError) {
    why = "not JSON (" + parse.errorString().toStdString() + " at byte " +
          std::to_string(parse.offset) + ")";
    return std::nullopt;
  }
  const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  QJsonObject message;
  if (picks.empty()) {
    if (!doc.isObject()) {
      why = "not a JSON object (give --pick)";
      return std::nullopt;
    }
    // Only the top-level values make fields: the rest would only make the
    // message longer than a message may be.
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it->isString() || it->isDouble() || it->isBool()) message.insert(it.key(), *it);
    }
  } else {
    for (const PollPick& pick : picks) {
      const std::optional<std::string> value = PickValue(root, pick, why);
      if (!value) return std::nullopt;
      message.insert(QString::fromStdString(pick.name), QString::fromStdString(*value));
    }
    if (picks.size() == 1) {
      // One value is the message's line: "Artist - Title" splits as a plain
      // line does, so that {artist} and {title} work with a status page
      // that has only "Artist - Title".
      const QString line = message.begin()->toString();
      message.insert(QStringLiteral("line"), line);
      const qsizetype dash = line.indexOf(QStringLiteral(" - "));
      if (dash >= 0) {
        message.insert(QStringLiteral("artist"), line.left(dash).trimmed());
        message.insert(QStringLiteral("title"), line.mid(dash + 3).trimmed());
      }
    }
  }
  return QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
}

std::optional<QUrl> ReadPollUrl(const std::string& text, std::string& error) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
    // The text may hold a password: the message shows what can be shown.
    const QString shown = url.isValid() ? url.toString(QUrl::RemoveUserInfo) : QString();
    error = "--poll needs an http:// or https:// URL" +
            (shown.isEmpty() ? std::string() : ": " + shown.toStdString());
    return std::nullopt;
  }
  return url;
}

FeedPoll::FeedPoll(QUrl url, double every, std::vector<PollPick> picks, Offer offer, Log log)
    : every_(every),
      picks_(std::move(picks)),
      offer_(std::move(offer)),
      log_(std::move(log)),
      wait_(every) {
  if (!url.userName().isEmpty() || !url.password().isEmpty()) {
    auth_ = "Basic " + (url.userName(QUrl::FullyDecoded) + ":" + url.password(QUrl::FullyDecoded))
                           .toUtf8()
                           .toBase64();
  }
  url.setUserInfo(QString());
  url_ = url;
  shown_ = url_.toString().toStdString();
  next_.setSingleShot(true);
  QObject::connect(&next_, &QTimer::timeout, [this] { Fetch(); });
  deadline_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, [this] {
    timed_out_ = true;
    if (reply_ != nullptr) reply_->abort();
  });
}

FeedPoll::~FeedPoll() {
  if (reply_ != nullptr) {
    QObject::disconnect(reply_, nullptr, nullptr, nullptr);
    reply_->abort();
    delete reply_;
  }
}

void FeedPoll::Start() {
  char every[32];
  std::snprintf(every, sizeof every, "%g", every_);
  log_("polling " + shown_ + " every " + every + " s", false);
  Fetch();
}

void FeedPoll::Fetch() {
  QNetworkRequest request(url_);
  request.setRawHeader("Accept", "application/json");
  if (!auth_.isEmpty()) request.setRawHeader("Authorization", auth_);
  if (!etag_.isEmpty()) request.setRawHeader("If-None-Match", etag_);
  if (!last_modified_.isEmpty()) request.setRawHeader("If-Modified-Since", last_modified_);
  timed_out_ = too_big_ = false;
  reply_ = manager_.get(request);
  QNetworkReply* reply = reply_;
  QObject::connect(reply, &QNetworkReply::downloadProgress, [this, reply](qint64 received, qint64) {
    if (received > kMaxDocumentBytes && !too_big_) {
      too_big_ = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, [this] { Done(); });
  deadline_.start(static_cast<int>(std::min(every_, kMaxRequestSeconds) * 1000.0));
}

void FeedPoll::Done() {
  deadline_.stop();
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (too_big_) return Failed("the answer is larger than 4 MiB");
  if (timed_out_) {
    char why[64];
    std::snprintf(why, sizeof why, "no answer within %g s", std::min(every_, kMaxRequestSeconds));
    return Failed(why);
  }
  if (status == 304) return Succeeded();
  if (status >= 300) {
    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return Failed("HTTP " + std::to_string(status) +
                  (phrase.isEmpty() ? std::string() : " " + phrase.toStdString()));
  }
  if (reply->error() != QNetworkReply::NoError) return Failed(reply->errorString().toStdString());
  std::string why;
  const std::optional<std::string> message = PollMessage(reply->readAll(), picks_, why);
  if (!message) return Failed(why);
  etag_ = reply->rawHeader("ETag");
  last_modified_ = reply->rawHeader("Last-Modified");
  Succeeded();
  // The same message as last time says nothing new: the feed hears only
  // what changed, as from a file that is rewritten.
  if (message != last_message_) {
    last_message_ = message;
    offer_(*message, "poll");
  }
}

void FeedPoll::Succeeded() {
  if (failure_) log_("poll " + shown_ + ": ok again", false);
  failure_.reset();
  wait_ = every_;
  FetchAfter(wait_);
}

// A failure is told when it starts or its reason changes, not at each try;
// each try that fails for the same reason as the one before waits twice as
// long (a new reason is a new state and starts from --every again).
void FeedPoll::Failed(const std::string& why) {
  if (failure_ != why) log_("poll " + shown_ + ": failed: " + why, true);
  const double wait = failure_ == why ? wait_ : every_;
  failure_ = why;
  FetchAfter(wait);
  wait_ = std::min(wait * 2.0, std::max(kMaxWait, every_));
}

void FeedPoll::FetchAfter(double seconds) {
  const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
  if (later_) {
    later_(std::chrono::milliseconds(ms), [this] { Fetch(); });
  } else {
    next_.start(ms);
  }
}

}  // namespace corvex::cli
