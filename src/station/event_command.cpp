#include "station/event_command.h"

#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QProcess>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

namespace corvex::station {

namespace {

// The command's environment is the service's, less what speaks to systemd
// for the service: the command is not the service's main process.
QProcessEnvironment CommandEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"}) {
    environment.remove(name);
  }
  return environment;
}

std::chrono::milliseconds TimeoutFromEnvironment() {
  const char* text = std::getenv(EventCommand::kTimeoutVariable);
  if (text == nullptr) return EventCommand::kTimeout;
  const std::string_view value(text);
  long ms = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
  if (error != std::errc() || end != value.data() + value.size() || ms < 1 || ms > 600'000) {
    return EventCommand::kTimeout;
  }
  return std::chrono::milliseconds(ms);
}

// The local time with its offset from UTC: "2024-05-01T12:03:07+02:00".
std::string NowText() {
  const QDateTime now = QDateTime::currentDateTime();
  return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

// The first line of what a command printed, cleaned for the log.
std::string FirstLine(const QByteArray& output) {
  std::string line;
  for (const char c : output) {
    if (c == '\n' || c == '\r') {
      if (!line.empty()) break;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    line += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  return line;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// SIGKILL to the run's process group (its own, made as it started), then
// to the process itself should the group not be there yet.
void KillGroup(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  const auto pid = static_cast<pid_t>(process.processId());
  if (pid > 0) ::kill(-pid, SIGKILL);
  process.kill();
}

}  // namespace

EventCommand::EventCommand(std::vector<std::string> words, std::string service, LogSink log)
    : words_(std::move(words)),
      service_(std::move(service)),
      log_(std::move(log)),
      timeout_(TimeoutFromEnvironment()),
      environment_(CommandEnvironment()) {
  held_.setSingleShot(true);
  connect(&held_, &QTimer::timeout, this, [this] {
    for (const StationEventRun& run : limit_.Due(std::chrono::steady_clock::now())) Run(run);
    WakeForHeld();
  });
}

// The runs still going end with the service, with all they started.
EventCommand::~EventCommand() {
  for (QProcess* process : findChildren<QProcess*>()) KillGroup(*process);
}

void EventCommand::Happened(StationEvent kind, const std::string& detail) {
  if (std::optional<StationEventRun> run =
          limit_.Note({kind, detail, NowText(), 0}, std::chrono::steady_clock::now())) {
    Run(*run);
  }
  WakeForHeld();
}

void EventCommand::WakeForHeld() {
  const std::optional<StationEventLimit::Time> due = limit_.NextDue();
  if (!due) {
    held_.stop();
    return;
  }
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
  held_.start(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

void EventCommand::Run(const StationEventRun& run) {
  const std::string name = StationEventName(run.kind);
  const std::string who = "on-event " + name + ": " + words_.front();
  QProcessEnvironment environment = environment_;
  environment.insert("CORVEX_EVENT", Text(name));
  environment.insert("CORVEX_SERVICE", Text(service_));
  environment.insert("CORVEX_DETAIL", Text(run.detail));
  environment.insert("CORVEX_TIME", Text(run.time));
  environment.insert("CORVEX_SUPPRESSED", QString::number(run.suppressed));

  auto* process = new QProcess(this);
  // A process group of its own, so that a kill reaches what it started too
  // (a script's curl), not the script alone.
  process->setChildProcessModifier([] { ::setpgid(0, 0); });
  process->setProcessEnvironment(environment);
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  // What it prints is read as it comes (a full pipe would stall it), and
  // only the start of it is kept.
  auto output = std::make_shared<QByteArray>();
  connect(process, &QProcess::readyRead, this, [process, output] {
    const QByteArray data = process->readAll();
    const auto room = static_cast<qsizetype>(kMostOutput) - output->size();
    if (room > 0) output->append(data.left(room));
  });
  auto* timer = new QTimer(process);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this, process, who] {
    if (process->state() == QProcess::NotRunning) return;
    log_(who + " still ran after " + std::to_string(timeout_.count()) + " ms: killed");
    process->setProperty("killed", true);
    KillGroup(*process);
  });
  connect(process, &QProcess::errorOccurred, this,
          [this, process, who](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            log_(who + " cannot be run: " + process->errorString().toStdString());
            process->deleteLater();
          });
  connect(process, &QProcess::finished, this,
          [this, process, output, who](int code, QProcess::ExitStatus status) {
            const QByteArray rest = process->readAll();
            const auto room = static_cast<qsizetype>(kMostOutput) - output->size();
            if (room > 0) output->append(rest.left(room));
            if (!process->property("killed").toBool()) {
              std::string line = status == QProcess::NormalExit
                                     ? who + " ended with status " + std::to_string(code)
                                     : who + " ended by a signal";
              if (const std::string first = FirstLine(*output); !first.empty()) {
                line += ": " + first;
              }
              log_(line);
            }
            process->deleteLater();
          });
  std::vector<std::string> arguments(words_.begin() + 1, words_.end());
  QStringList list;
  for (const std::string& argument : arguments) list << Text(argument);
  process->start(Text(words_.front()), list);
  timer->start(timeout_);
}

}  // namespace corvex::station
