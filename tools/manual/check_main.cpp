// corvex-manual-check DIR: checks the links of a manual's folder (the build
// tree's, or an installed one) and names each fault; exit status 1 when there
// is one, 2 on a usage error.

#include <iostream>

#include "link_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: corvex-manual-check DIR\n";
    return 2;
  }
  const std::vector<corvex::manual::LinkFault> faults = corvex::manual::CheckManualFolder(argv[1]);
  for (const corvex::manual::LinkFault& fault : faults) {
    std::cout << fault.page << ": " << (fault.target.empty() ? "" : fault.target + ": ")
              << fault.reason << "\n";
  }
  if (!faults.empty()) return 1;
  std::cout << "manual in " << argv[1] << ": every link leads somewhere\n";
  return 0;
}
