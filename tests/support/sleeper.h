#pragma once
// A process that lives as long as this object: the holder a lock file names
// in the tests of a port another program holds.

#include <QProcess>
#include <QString>

#include "hang_bound.h"

namespace corvex::testing {

class Sleeper {
 public:
  Sleeper() {
    process_.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    process_.waitForStarted(kHangMs);
  }
  ~Sleeper() {
    process_.kill();
    process_.waitForFinished(-1);
  }
  Sleeper(const Sleeper&) = delete;
  Sleeper& operator=(const Sleeper&) = delete;
  long pid() const { return static_cast<long>(process_.processId()); }

 private:
  QProcess process_;
};

}  // namespace corvex::testing
