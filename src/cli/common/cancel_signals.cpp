#include "cli/common/cancel_signals.h"

#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace corvex::cli {

namespace {

// A signal handler may only store to a lock-free atomic.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> g_cancel{false};

extern "C" void RaiseCancel(int) { g_cancel.store(true, std::memory_order_relaxed); }

#ifndef _WIN32
constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[2];
bool g_installed[2] = {false, false};
#else
using Handler = void (*)(int);
constexpr int kSignals[] = {SIGINT, SIGTERM};
Handler g_previous[2];
bool g_installed[2] = {false, false};
#endif

}  // namespace

const std::atomic<bool>* CancelFlag() { return &g_cancel; }
bool CancelRequested() { return g_cancel.load(std::memory_order_relaxed); }

CancelOnSignals::CancelOnSignals() {
  for (int i = 0; i < 2; ++i) {
#ifndef _WIN32
    struct sigaction action = {};
    action.sa_handler = RaiseCancel;
    sigemptyset(&action.sa_mask);
    // Interrupted waits for the device are taken up again; the pump's slices
    // are short, so the flag is seen within one of them.
    action.sa_flags = SA_RESTART;
    if (sigaction(kSignals[i], nullptr, &g_previous[i]) != 0) continue;
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    g_installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
#else
    g_previous[i] = std::signal(kSignals[i], RaiseCancel);
    if (g_previous[i] == SIG_IGN) {
      std::signal(kSignals[i], SIG_IGN);
      continue;
    }
    g_installed[i] = g_previous[i] != SIG_ERR;
#endif
  }
}

CancelOnSignals::~CancelOnSignals() {
  for (int i = 0; i < 2; ++i) {
    if (!g_installed[i]) continue;
#ifndef _WIN32
    sigaction(kSignals[i], &g_previous[i], nullptr);
#else
    std::signal(kSignals[i], g_previous[i]);
#endif
    g_installed[i] = false;
  }
}

}  // namespace corvex::cli
