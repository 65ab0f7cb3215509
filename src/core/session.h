#pragma once
// Everything an operation may act on besides the ports: the settings, the view
// state that decides what a transaction works on, the link choice and the file
// in use. The window and the command line each own one Session.

#include <optional>
#include <string>

#include "core/config.h"
#include "core/port_address.h"
#include "core/ports.h"

namespace corvex {

enum class MainTab : int { kBasic = 0, kPsn = 1, kSchedule = 2, kRadioText = 3 };

// The clock dialog frmClock keeps two values outside the settings file: the
// date of DTPickerDate (its weekday, PickedWeekday of clock.h, is what SendCT
// sends) and the time shown by DTPickerTime. The offset list's selection is
// ClockSettings::ct_offset_index.
struct ClockDialogState {
  int year = 2005, month = 1, day = 1;  // DTPickerDate
  int hour = 0, minute = 0;             // DTPickerTime
  friend bool operator==(const ClockDialogState&, const ClockDialogState&) = default;
};

struct ViewState {
  MainTab main_tab = MainTab::kBasic;  // SSTabMain
  int ps_page = 0;                     // SSTabPSN, 0..9
  int schedule_day = 0;                // SSTabSchedule, 0..6
  ClockDialogState clock_dialog;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

// How PS segments and RadioText texts travel on the line. kWindows1252: each
// byte of the model's text as it is (what existing encoders and settings
// files rely on). kRds: translated to the RDS basic character set that
// receivers decode, and translated back on reading (core/charset). Settings
// files hold Windows-1252 either way.
enum class WireCharset : std::uint8_t { kWindows1252, kRds };

// The port and baud choice of the Options menu, the access code that the
// encoder must acknowledge before any parameter command, and the character
// set of the texts on the line.
struct LinkSettings {
  PortAddress port = PortAddress::Serial("Com1");  // or another device, or another kind
  int baud = 9600;                                 // 2400, 4800, 9600 or 19200
  std::string connect_code = "%%%%%";
  WireCharset charset = WireCharset::kWindows1252;
  // A remote station service (corvex://): the file holding this program's
  // token (empty: the CORVEX_TOKEN environment variable) and the PEM file of
  // the authority its certificate comes from (empty: the system's).
  std::string token_file;
  std::string ca_file;
};

struct Session {
  EncoderConfig config;
  ViewState view;
  LinkSettings link;
  std::string current_file_name;  // CurrentFileName, empty when none
  // The page (0..9) last made active on the encoder in this run, which the
  // encoder plays while no schedule slot is enabled. Never saved: a settings
  // file describes what to send, not what the encoder was last told.
  std::optional<int> active_page;
};

}  // namespace corvex
