#pragma once
// When the feed sends what: the latest text, only when it differs from the
// one the encoder acknowledged, at most one send per minimum interval, a
// back-off after a failure, and the fallback text once no message has come
// for the stale time. Time is given by the caller (seconds on a monotonic
// scale), so that the rules are checked without waiting.

#include <optional>
#include <string>

namespace corvex::feed {

struct ScheduleSettings {
  double min_interval = 2.0;            // seconds between two sends
  double first_backoff = 1.0;           // the wait after the first failure, doubling ...
  double max_backoff = 30.0;            // ... up to this
  std::optional<std::string> fallback;  // sent once after stale_after
  double stale_after = 0.0;
};

enum class Offered { kNew, kUnchanged };

class FeedSchedule {
 public:
  FeedSchedule(ScheduleSettings settings, double start)
      : settings_(std::move(settings)), last_message_(start) {}

  // A message's text arrived: it is now the one to send. kUnchanged when
  // the encoder already holds it (nothing will be sent for it).
  Offered Offer(std::string text, double now);

  // The text to send now, or nothing (nothing new, or not yet allowed). Turns
  // to the fallback first when the stale time has passed.
  std::optional<std::string> Due(double now);
  // True when Due gave the fallback text.
  bool fallback_due() const { return fallback_pending_; }

  // The outcome of the send Due asked for. A failure gives the wait before
  // the next attempt (also returned by retry_in()).
  void Sent(const std::string& text, double now);
  double Failed(double now);

  // When Due may have something: the earliest time to look again, or nothing
  // while there is nothing to wait for.
  std::optional<double> NextWake() const;

  bool pending() const { return latest_ && latest_ != acked_; }
  // The text the feed wants on air (the last message's), nothing before one.
  const std::optional<std::string>& latest() const { return latest_; }
  // What the encoder holds for the entry, when someone who knows better than
  // the feed's own memory says (a station service): the text, or nothing
  // when it holds none of the feed's.
  void EncoderHolds(std::optional<std::string> text) { acked_ = std::move(text); }
  const std::optional<std::string>& acked() const { return acked_; }

 private:
  double Allowed() const;

  ScheduleSettings settings_;
  std::optional<std::string> latest_;
  std::optional<std::string> acked_;
  double last_message_;
  bool fallback_done_ = false;
  bool fallback_pending_ = false;
  std::optional<double> last_send_;
  double retry_at_ = 0.0;
  double backoff_ = 0.0;
};

}  // namespace corvex::feed
