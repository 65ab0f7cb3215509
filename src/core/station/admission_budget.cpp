/*
 * Keeps the held connections in one list, ordered from the longest still to the newest. Arrive
 * first forgets an earlier entry of the same key, then checks the address, network and overall
 * budgets in turn, and each MakeRoom removes at most one entry. Progressed moves an entry to the
 * end of the list.
 */
#include "core/station/admission_budget.h"

#include <algorithm>

namespace corvex {

template <class Same>
bool UnauthenticatedBudget::MakeRoom(std::size_t limit, Same same, Arrival& arrival, Scope scope) {
  const auto count = static_cast<std::size_t>(std::count_if(held_.begin(), held_.end(), same));
  // At or above the limit exactly one goes: with per_address 8 and eight held from that address, a
  // ninth arrival removes one here and then makes eight.
  if (count < limit) return false;
  // One arrival takes one place: a silent one goes before one that spoke.
  auto going = std::find_if(held_.begin(), held_.end(),
                            [&](const Held& held) { return !held.spoke && same(held); });
  // With no silent match, the first match is the stillest, because the list runs stillest first.
  if (going == held_.end()) going = std::find_if(held_.begin(), held_.end(), same);
  arrival.dropped.push_back(going->key);
  arrival.full.push_back(scope);
  held_.erase(going);
  return true;
}

UnauthenticatedBudget::Arrival UnauthenticatedBudget::Arrive(Key key, const std::string& address,
                                                             const std::string& network,
                                                             bool spoke) {
  Arrival arrival;
  // A key arriving again is neither held twice nor counted against its own budget.
  Leave(key);
  // The narrowest budget first: a flood from one address makes room among
  // its own connections before any other address loses one.
  MakeRoom(
      limits_.per_address, [&](const Held& held) { return held.address == address; }, arrival,
      Scope::kAddress);
  // IPv4 connections pass an empty network and skip the /64 budget.
  if (!network.empty()) {
    MakeRoom(
        limits_.per_network, [&](const Held& held) { return held.network == network; }, arrival,
        Scope::kNetwork);
  }
  // One arrival can drop up to three connections, one per full scope, and each is paired with its
  // scope in dropped and full.
  MakeRoom(
      limits_.in_all, [](const Held&) { return true; }, arrival, Scope::kAll);
  // Appended only after the checks, so the newcomer is never chosen to make room for itself.
  held_.push_back({key, address, network, spoke});
  return arrival;
}

void UnauthenticatedBudget::Progressed(Key key) {
  const auto found =
      std::find_if(held_.begin(), held_.end(), [key](const Held& held) { return held.key == key; });
  if (found == held_.end()) return;
  found->spoke = true;
  // Relinks the node at the end without copying it.
  held_.splice(held_.end(), held_, found);
}

void UnauthenticatedBudget::Leave(Key key) {
  // A key not held removes nothing.
  held_.remove_if([key](const Held& held) { return held.key == key; });
}

std::size_t UnauthenticatedBudget::From(const std::string& address) const {
  return static_cast<std::size_t>(std::count_if(
      held_.begin(), held_.end(), [&](const Held& held) { return held.address == address; }));
}

std::string ScopeText(UnauthenticatedBudget::Scope scope) {
  switch (scope) {
    case UnauthenticatedBudget::Scope::kAddress:
      return "from one address";
    case UnauthenticatedBudget::Scope::kNetwork:
      return "from one IPv6 /64";
    case UnauthenticatedBudget::Scope::kAll:
      break;
  }
  // Both kAll and a value outside the enumerators give "in all".
  return "in all";
}

}  // namespace corvex
