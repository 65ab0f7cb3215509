/*
 * Decides what FeedSchedule sends and when: Offer records the wanted text, Due hands it out once
 * it differs from the acknowledged text and the wait has passed, and the caller then reports Sent
 * or Failed; NextWake tells the caller when to call Due again.
 */
#include "cli/feed/feed_schedule.h"

#include <algorithm>

namespace corvex::feed {

// Any offer, even an unchanged one, restarts the stale time and re-arms the fallback.
Offered FeedSchedule::Offer(std::string text, double now) {
  last_message_ = now;
  fallback_done_ = false;
  fallback_pending_ = false;
  latest_ = std::move(text);
  return latest_ == acked_ ? Offered::kUnchanged : Offered::kNew;
}

// The later of the retry time and the last send plus min_interval: last send 10, interval 2, retry
// 11 gives 12.
double FeedSchedule::Allowed() const {
  double at = retry_at_;
  if (last_send_) at = std::max(at, *last_send_ + settings_.min_interval);
  return at;
}

std::optional<std::string> FeedSchedule::Due(double now) {
  if (settings_.fallback && !fallback_done_ && now - last_message_ >= settings_.stale_after) {
    fallback_done_ = true;
    fallback_pending_ = true;
    latest_ = settings_.fallback;
  }
  if (!pending() || now < Allowed()) return std::nullopt;
  // Set on every send Due asks for, so a failed send also holds off the next one.
  last_send_ = now;
  return latest_;
}

void FeedSchedule::Sent(const std::string& text, double now) {
  (void)now;
  acked_ = text;
  backoff_ = 0.0;
  retry_at_ = 0.0;
  // A newer offer that replaced latest_ keeps the flag as it is.
  if (latest_ == text) fallback_pending_ = false;
}

double FeedSchedule::Failed(double now) {
  // First failure waits 1 s, then 2, 4, 8, 16, then 30 thereafter with the defaults.
  backoff_ =
      backoff_ == 0.0 ? settings_.first_backoff : std::min(backoff_ * 2.0, settings_.max_backoff);
  retry_at_ = now + backoff_;
  return backoff_;
}

std::optional<double> FeedSchedule::NextWake() const {
  std::optional<double> wake;
  if (pending()) wake = Allowed();
  if (settings_.fallback && !fallback_done_) {
    const double stale = last_message_ + settings_.stale_after;
    wake = wake ? std::min(*wake, stale) : stale;
  }
  return wake;
}

}  // namespace corvex::feed
