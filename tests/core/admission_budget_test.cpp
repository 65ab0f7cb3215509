#include "core/station/admission_budget.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace corvex {
namespace {

using Scope = UnauthenticatedBudget::Scope;

struct Arriving {
  std::string address;
  std::string network;
};

// Connections arrive in turn under small limits (2 per address, 3 per
// network, 4 in all); the table says which keys the last arrival drops and
// which budgets were full. Keys are the arrivals' numbers from 1.
struct BudgetCase {
  const char* name;
  std::vector<Arriving> arrivals;
  std::vector<UnauthenticatedBudget::Key> dropped;
  std::vector<Scope> full;
};

void PrintTo(const BudgetCase& row, std::ostream* out) { *out << row.name; }

class BudgetTable : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(BudgetTable, TheLastArrivalMakesRoomAmongTheOldest) {
  const BudgetCase& row = GetParam();
  UnauthenticatedBudget budget({2, 3, 4});
  UnauthenticatedBudget::Arrival last;
  UnauthenticatedBudget::Key key = 0;
  for (const Arriving& arriving : row.arrivals) {
    last = budget.Arrive(++key, arriving.address, arriving.network);
  }
  EXPECT_EQ(last.dropped, row.dropped);
  EXPECT_EQ(last.full, row.full);
  EXPECT_LE(budget.size(), 4u);
}

const Arriving kA{"10.0.0.1", ""};
const Arriving kB{"10.0.0.2", ""};
const Arriving kC{"10.0.0.3", ""};
const Arriving kD{"10.0.0.4", ""};
const Arriving kE{"10.0.0.5", ""};
const Arriving kV6a{"2001:db8::1", "2001:db8::/64"};
const Arriving kV6b{"2001:db8::2", "2001:db8::/64"};
const Arriving kV6c{"2001:db8::3", "2001:db8::/64"};
const Arriving kV6other{"2001:db8:1::1", "2001:db8:1::/64"};

INSTANTIATE_TEST_SUITE_P(
    Arrivals, BudgetTable,
    ::testing::Values(BudgetCase{"room_left", {kA, kB, kA}, {}, {}},
                      // The third from one address drops that address's oldest, not
                      // anyone else's.
                      BudgetCase{"address_full", {kB, kA, kA, kA}, {2}, {Scope::kAddress}},
                      // Many addresses of one /64 count as one network.
                      BudgetCase{"network_full", {kV6a, kV6b, kV6c, kV6a}, {1}, {Scope::kNetwork}},
                      BudgetCase{"other_network_has_room", {kV6a, kV6b, kV6c, kV6other}, {}, {}},
                      // Everyone full: the oldest of all goes, whoever it was.
                      BudgetCase{"all_full", {kA, kB, kC, kD, kE}, {1}, {Scope::kAll}},
                      // Both the address and the whole are full: the address's own
                      // oldest makes the room, and nobody else loses a connection.
                      BudgetCase{
                          "address_and_all_full", {kB, kA, kC, kA, kA}, {2}, {Scope::kAddress}}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

// A connection that showed its token leaves the budget; one that is gone
// leaves it too, and leaving twice changes nothing.
TEST(UnauthenticatedBudget, LeavingMakesRoom) {
  UnauthenticatedBudget budget({2, 3, 4});
  budget.Arrive(1, "10.0.0.1", "");
  budget.Arrive(2, "10.0.0.1", "");
  budget.Leave(1);
  budget.Leave(1);
  EXPECT_EQ(budget.From("10.0.0.1"), 1u);
  EXPECT_TRUE(budget.Arrive(3, "10.0.0.1", "").dropped.empty());
  EXPECT_EQ(budget.Arrive(4, "10.0.0.1", "").dropped, std::vector<UnauthenticatedBudget::Key>{2});
}

// A connection that makes a step is the newest again: under a flood that
// fills the budget over and over, a client stepping through its handshake
// outlives every still connection that came after it.
TEST(UnauthenticatedBudget, AStepMakesAConnectionTheNewest) {
  UnauthenticatedBudget budget({100, 100, 4});
  budget.Arrive(1, "10.0.0.1", "");  // the client
  budget.Arrive(2, "10.0.0.2", "");
  budget.Arrive(3, "10.0.0.3", "");
  budget.Progressed(1);
  budget.Arrive(4, "10.0.0.4", "");
  EXPECT_EQ(budget.Arrive(5, "10.0.0.5", "").dropped, std::vector<UnauthenticatedBudget::Key>{2});
  EXPECT_EQ(budget.Arrive(6, "10.0.0.6", "").dropped, std::vector<UnauthenticatedBudget::Key>{3});
  budget.Progressed(1);
  budget.Progressed(99);  // one that is gone: nothing
  EXPECT_EQ(budget.Arrive(7, "10.0.0.7", "").dropped, std::vector<UnauthenticatedBudget::Key>{4});
  EXPECT_EQ(budget.Arrive(8, "10.0.0.8", "").dropped, std::vector<UnauthenticatedBudget::Key>{5});
  EXPECT_EQ(budget.From("10.0.0.1"), 1u);
}

// Connections that never sent a byte make room before any that did, however
// still that one has been; among those that all spoke, the stillest goes.
TEST(UnauthenticatedBudget, SilentConnectionsGoFirst) {
  UnauthenticatedBudget budget({100, 100, 2});
  budget.Arrive(1, "10.0.0.1", "", /*spoke=*/true);
  budget.Arrive(2, "10.0.0.2", "");
  for (UnauthenticatedBudget::Key silent = 3; silent < 50; ++silent) {
    EXPECT_EQ(budget.Arrive(silent, "10.0.0.2", "").dropped,
              std::vector<UnauthenticatedBudget::Key>{silent - 1});
  }
  budget.Progressed(49);
  EXPECT_EQ(budget.Arrive(50, "10.0.0.3", "", true).dropped,
            std::vector<UnauthenticatedBudget::Key>{1});
}

// A flood of arrivals from many addresses never holds more than the whole
// budget, and the newest always stays.
TEST(UnauthenticatedBudget, AFloodStaysWithinTheWhole) {
  UnauthenticatedBudget budget;
  for (UnauthenticatedBudget::Key key = 1; key <= 10'000; ++key) {
    budget.Arrive(key, "10.0." + std::to_string(key % 200) + ".1", "");
  }
  EXPECT_EQ(budget.size(), budget.limits().in_all);
  const UnauthenticatedBudget::Arrival newest = budget.Arrive(10'001, "192.0.2.1", "");
  EXPECT_EQ(newest.dropped.size(), 1u);
  EXPECT_EQ(budget.From("192.0.2.1"), 1u);
}

}  // namespace
}  // namespace corvex
