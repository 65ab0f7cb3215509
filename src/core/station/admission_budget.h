#pragma once
// What the station service holds of connections across the network that
// have not yet shown a token: a small budget of their own, from one address,
// from one IPv6 network (/64: whoever holds one has all its addresses) and
// in all. A connection that arrives when a budget is full is taken, and the
// oldest one of that budget is dropped: an attacker's silent connections
// make room for a client that gets through its handshake and hello in
// milliseconds, and never for long. Connections that have shown a token
// leave the budget; they are counted elsewhere (and local clients never
// share anything with the network).

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace corvex {

struct AdmissionLimits {
  std::size_t per_address = 8;
  std::size_t per_network = 16;  // an IPv6 /64
  std::size_t in_all = 64;
};

class UnauthenticatedBudget {
 public:
  using Key = std::uint64_t;

  // Which budget was full when a connection arrived.
  enum class Scope { kAddress, kNetwork, kAll };
  struct Arrival {
    std::vector<Key> dropped;  // the oldest of each full budget, to be dropped now
    std::vector<Scope> full;
  };

  explicit UnauthenticatedBudget(AdmissionLimits limits = {}) : limits_(limits) {}

  // A connection `key` from `address` arrived; `network` is its IPv6 /64
  // (empty for IPv4, whose addresses are not handed out by the billion).
  // It is always taken; what makes room for it is returned.
  Arrival Arrive(Key key, const std::string& address, const std::string& network);
  // It showed a token, or it is gone: it no longer counts. Unknown keys are
  // ignored (a connection dropped for room leaves twice).
  void Leave(Key key);

  std::size_t size() const { return held_.size(); }
  std::size_t From(const std::string& address) const;
  const AdmissionLimits& limits() const { return limits_; }

 private:
  struct Held {
    Key key;
    std::string address;
    std::string network;
  };
  // Drops the oldest connection for which `same` holds, when `count` of them
  // reach `limit`.
  template <class Same>
  bool MakeRoom(std::size_t limit, Same same, Arrival& arrival, Scope scope);

  AdmissionLimits limits_;
  std::list<Held> held_;  // oldest first
};

// "from one address" and the like, for the log.
std::string ScopeText(UnauthenticatedBudget::Scope scope);

}  // namespace corvex
