#pragma once
// What the station service holds of connections across the network that
// have not yet shown a token: a small budget of their own, from one address,
// from one IPv6 network (/64: whoever holds one has all its addresses) and
// in all. A connection that arrives when a budget is full is always taken,
// and one of that budget makes room: first among those that never sent a
// byte, else among all, the one that has been still the longest (no step of
// its handshake since). A client sends its TLS hello as it connects and
// steps through the handshake and its own hello in milliseconds, each step
// making it the newest again, so silent connections never push it out, and
// connections stuck after their handshake only if the whole budget of them
// arrives between two of its steps. Connections that have shown a token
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
  // (empty for IPv4, whose addresses are not handed out by the billion);
  // `spoke`: its first bytes are there already. It is always taken; what
  // makes room for it is returned.
  Arrival Arrive(Key key, const std::string& address, const std::string& network,
                 bool spoke = false);
  // It made a step (its first bytes came, its TLS handshake ended): it is
  // the newest again, and one that spoke.
  void Progressed(Key key);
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
    bool spoke = false;
  };
  // Drops a connection for which `same` holds, when `limit` of them are
  // held: the stillest of those that never spoke, else the stillest.
  template <class Same>
  bool MakeRoom(std::size_t limit, Same same, Arrival& arrival, Scope scope);

  AdmissionLimits limits_;
  std::list<Held> held_;  // still the longest first
};

// "from one address" and the like, for the log.
std::string ScopeText(UnauthenticatedBudget::Scope scope);

}  // namespace corvex
