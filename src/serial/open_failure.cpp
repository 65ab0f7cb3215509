/*
 * Writes an OpenFailure as its one line of text and reads such a line back into the same value.
 * Both directions use the same fixed texts, so a changed wording changes the writing and the
 * matching together. The busy and locked lines carry a holder and are matched with regular
 * expressions, whose groups HolderFrom turns back into a PortHolder.
 */
#include "serial/open_failure.h"

#include <regex>

namespace corvex {

namespace {

constexpr char kNoDeviceText[] = "No such file or directory";
constexpr char kPermissionText[] = "Permission denied";
constexpr char kBusyText[] = "Device or resource busy";
constexpr char kRefusedText[] = "Connection refused";
constexpr char kHostNotFoundText[] = "Host not found";
constexpr char kConnectTimeoutText[] = "No connection within 2 s";

// A pid too long for a long makes std::stol throw and gives no holder: a busy line then stays
// kBusy without one, while a locked line fails its test below and is kept as kOther text.
std::optional<PortHolder> HolderFrom(const std::ssub_match& pid, const std::ssub_match& program) {
  if (!pid.matched) return std::nullopt;
  PortHolder holder;
  try {
    holder.pid = std::stol(pid.str());
  } catch (...) {
    return std::nullopt;
  }
  if (program.matched) holder.program = program.str();
  return holder;
}

}  // namespace

std::string HolderText(const PortHolder& holder) {
  std::string text = "process " + std::to_string(holder.pid);
  if (!holder.program.empty()) text += " (" + holder.program + ")";
  return text;
}

std::string FormatOpenFailure(const OpenFailure& failure) {
  switch (failure.kind) {
    case OpenFailureKind::kNoDevice:
      return kNoDeviceText;
    case OpenFailureKind::kPermission:
      return kPermissionText;
    case OpenFailureKind::kBusy:
      // Without a holder the bare text is written, which the optional group of kBusy reads back as
      // no holder.
      if (!failure.holder) return kBusyText;
      return std::string(kBusyText) + ", held by " + HolderText(*failure.holder);
    case OpenFailureKind::kLocked: {
      // A kLocked value without a holder is written as "process 0".
      std::string text = "Locked by " + HolderText(failure.holder.value_or(PortHolder{}));
      if (!failure.lock_file.empty()) text += ", lock file " + failure.lock_file;
      return text;
    }
    case OpenFailureKind::kRefused:
      return kRefusedText;
    case OpenFailureKind::kHostNotFound:
      return kHostNotFoundText;
    case OpenFailureKind::kConnectTimeout:
      return kConnectTimeoutText;
    case OpenFailureKind::kOther:
      return failure.text;
  }
  // Reached only for a kind value outside the enumerators.
  return failure.text;
}

OpenFailure ParseOpenFailure(const std::string& text) {
  static const std::regex kBusy(
      R"(^Device or resource busy(?:, held by process (\d+)(?: \((.*)\))?)?$)");
  // The program group is lazy, so it ends at the first ")" that still lets the rest match, and ",
  // lock file PATH" stays in its own group.
  static const std::regex kLocked(
      R"(^Locked by process (\d+)(?: \((.*?)\))?(?:, lock file (.+))?$)");
  OpenFailure failure;
  std::smatch match;
  if (text == kNoDeviceText) {
    failure.kind = OpenFailureKind::kNoDevice;
  } else if (text == kPermissionText) {
    failure.kind = OpenFailureKind::kPermission;
  } else if (text == kRefusedText) {
    failure.kind = OpenFailureKind::kRefused;
  } else if (text == kHostNotFoundText) {
    failure.kind = OpenFailureKind::kHostNotFound;
  } else if (text == kConnectTimeoutText) {
    failure.kind = OpenFailureKind::kConnectTimeout;
  } else if (std::regex_match(text, match, kBusy)) {
    failure.kind = OpenFailureKind::kBusy;
    failure.holder = HolderFrom(match[1], match[2]);
  } else if (std::regex_match(text, match, kLocked) && HolderFrom(match[1], match[2])) {
    failure.kind = OpenFailureKind::kLocked;
    failure.holder = HolderFrom(match[1], match[2]);
    if (match[3].matched) failure.lock_file = match[3].str();
  } else {
    failure.text = text;
  }
  return failure;
}

}  // namespace corvex
