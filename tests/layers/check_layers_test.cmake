# The layer check against a small tree with every kind of wrong include it
# must find (each named by file and line), includes it must not take for one
# (in comments and strings), and then against the real src/.
#   cmake -DCHECKER=<check_layers.cmake> -DREAL_SRC=<src> -DWORK=<scratch> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(src "${WORK}/src")
file(REMOVE_RECURSE "${WORK}")

# Every header that the files below name, so that each folder exists.
foreach(folder core/link core/charset core/clock core/basic core/ps core/files core/operations
        serial station_client cli cli/common cli/feed cli/fleet cli/stray ui ui/marks ui/grids ui/window ui/stray
        misc)
  file(MAKE_DIRECTORY "${src}/${folder}")
endforeach()

# Faults. Each line that must be reported is marked "// FAULT".
file(WRITE "${src}/station_client/upward.cpp" [==[
#include "core/ports.h"
#include "serial/pumps.h"  // FAULT: a station's client stands on the core alone
]==])
file(WRITE "${src}/core/ps/upward.cpp" [==[
#include "core/ps/ps_pages.h"
#include "core/charset/charset.h"
#include <core/operations/transaction.h>  // FAULT: angle brackets
  #  include "core/files/settings_file.h"  // FAULT: indented, blanks after #
#	include	<core/onair/on_air.h>  // FAULT: tabs
]==])
file(WRITE "${src}/core/link/qt.h" [==[
#include <string>
#include <qstring.h>  // FAULT: lower-case Qt header
#include <QtCore/qobject.h>  // FAULT
#include "QString"  // FAULT
]==])
# clock and basic including each other: basic stands above clock.
file(WRITE "${src}/core/basic/basic.h" [==[
#include "core/clock/clock.h"
]==])
file(WRITE "${src}/core/clock/clock.h" [==[
#include "core/basic/basic.h"  // FAULT: the loop's downward half
]==])
# files and operations stand side by side.
file(WRITE "${src}/core/files/files.cpp" [==[
#include "core/operations/transactions.h"  // FAULT
]==])
file(WRITE "${src}/core/config.h" [==[
#include "core/results.h"
#include "core/link/frame.h"  // FAULT: the top level is the ground
]==])
file(WRITE "${src}/core/link/link.cpp" [==[
#include "core/config.h"
#include "serial/pumps.h"  // FAULT: the core includes only the core (one report, Qt behind or not)
#include "core/link/../../ui/main_window.h"  // FAULT: a detour
#include "qt.h"  // core/link/qt.h beside it: a header of the core, no Qt
]==])
file(WRITE "${src}/serial/pumps.h" [==[
#include <QObject>
]==])
# A "..." name is found next to its file first, as the compiler finds it,
# and then meets the rules of the header it names; a <...> name is looked for
# from src/ only.
file(WRITE "${src}/core/relative.cpp" [==[
#include "config.h"
#include "operations/transactions.h"  // FAULT: core/operations/, above the top level
#include "link/frame.h"  // FAULT
#include <operations/transactions.h>
]==])
file(WRITE "${src}/core/operations/transactions.h" [==[
#include "transaction.h"
]==])
file(WRITE "${src}/core/link/frame.h" [==[
#include <string>
]==])
# A file without Qt reaches none through the project headers it includes,
# however deep; each header is visited once, so a loop ends.
file(WRITE "${src}/cli/common/failure_reason.cpp" [==[
#include "cli/common/failure_reason.h"
#include "serial/port_report.h"  // FAULT: port_report.h, loop.h, device.h, <QSerialPort>
#include "serial/plain.h"
]==])
file(WRITE "${src}/serial/port_report.h" [==[
#include "core/config.h"
#include "loop.h"
]==])
file(WRITE "${src}/serial/loop.h" [==[
#include "serial/port_report.h"
#include "serial/device.h"
]==])
file(WRITE "${src}/serial/device.h" [==[
#include <QSerialPort>
]==])
file(WRITE "${src}/serial/plain.h" [==[
#include <string>
#include "core/config.h"
#include "serial/missing.h"
#include "plain_loop.h"
]==])
file(WRITE "${src}/serial/plain_loop.h" [==[
#include "serial/plain.h"
]==])
# A header without Qt ends a chain: its own Qt is reported where it stands
# (fleet_report.h), once.
file(WRITE "${src}/cli/fleet/fleet_file.h" [==[
#include "cli/fleet/fleet_report.h"
#include "cli/common/station_events.h"  // FAULT: through station_events.h to device.h
]==])
file(WRITE "${src}/cli/common/station_events.h" [==[
#include "serial/device.h"
]==])
# The command line's parts: common/ at the ground, then feed/ and fleet/ side
# by side, then cli/'s top level.
file(WRITE "${src}/cli/common/exit_codes.h" [==[
#include "cli/fleet/fleet_report.h"  // FAULT: the ground includes no command
#include "cli/cli_options.h"  // FAULT
]==])
file(WRITE "${src}/cli/feed/feed_runner.cpp" [==[
#include "cli/feed/feed_options.h"
#include "cli/common/exit_codes.h"
#include "cli/fleet/fleet_report.h"  // FAULT: side by side
#include "cli/station_link.h"  // FAULT: the top level stands above
]==])
file(WRITE "${src}/cli/cli_options.h" [==[
#include "cli/feed/feed_options.h"
#include "cli/fleet/fleet_options.h"
#include "cli/common/exit_codes.h"
]==])
file(WRITE "${src}/cli/stray/stray.cpp" [==[
#include "cli/common/exit_codes.h"  // FAULT: a folder outside the order
]==])
file(WRITE "${src}/serial/port.cpp" [==[
#include <QSerialPort>
#include "core/link/link.h"
#include "ui/main_window.h"  // FAULT
#include "cli/commands.h"  // FAULT
]==])
file(WRITE "${src}/cli/main.cpp" [==[
#include <QCoreApplication>
#include "serial/port.h"
#include <ui/main_window.h>  // FAULT
]==])
file(WRITE "${src}/cli/fleet/fleet_report.h" [==[
#include <QString>  // FAULT: builds without Qt
#include "cli/common/exit_codes.h"
]==])
file(WRITE "${src}/ui/window.cpp" [==[
#include <QWidget>
#include "serial/port.h"
#include "cli/commands.h"  // FAULT
]==])
# The window's parts: marks at the ground, then ui/'s top level, then the
# tabs and panels side by side, then the window.
file(WRITE "${src}/ui/marks/mark.cpp" [==[
#include "ui/marks/text_1252.h"
#include "core/charset/charset.h"
#include "ui/app_context.h"  // FAULT: the top level stands above the marks
#include "ui/grids/grid_model.h"  // FAULT
]==])
file(WRITE "${src}/ui/app_context.h" [==[
#include "ui/marks/text_1252.h"
#include "ui/live_switches.h"
#include "ui/window/edit_history.h"  // FAULT: the window stands above
#include <ui/basic/basic_tab.h>  // FAULT
]==])
file(WRITE "${src}/ui/grids/psn_tab.h" [==[
#include "ui/grids/grid_model.h"
#include "ui/app_context.h"
#include "ui/marks/grid_colours.h"
#include "ui/compare/compare_dialog.h"  // FAULT: side by side
#include "ui/window/main_window.h"  // FAULT
]==])
file(WRITE "${src}/ui/window/main_window.cpp" [==[
#include "ui/window/main_window.h"
#include "ui/grids/psn_tab.h"
#include "ui/basic/basic_tab.h"
#include "ui/app_context.h"
#include "ui/marks/text_1252.h"
#include "core/operations/transactions.h"
]==])
file(WRITE "${src}/ui/stray/stray.cpp" [==[
#include "core/session.h"
#include "ui/marks/text_1252.h"  // FAULT: a folder outside the order
]==])
# A folder the rules do not name: core and serial, not ui.
file(WRITE "${src}/misc/helper.cpp" [==[
#include "misc/helper.h"
#include "core/session.h"
#include "serial/port_names.h"
#include "ui/main_window.h"  // FAULT
]==])

# Not includes: comments, strings, raw strings. And includes after them.
file(WRITE "${src}/core/charset/comments.cpp" [==[
// #include "ui/main_window.h"
/* #include "ui/main_window.h" */
/*
#include <QString>
 */
  /* a note */ #include "serial/pumps.h"  // FAULT: a comment before it changes nothing
const char* kGlob = "core/*.h";  // a "/*" in a string opens no comment
#include <QString>  // FAULT
const char* kRaw = R"x(
#include "ui/main_window.h"
)x";
const char kQuote = '"';
int kMillion = 1'000'000; /* it's one
#include "ui/main_window.h"
*/ const int kAfter = 1;
#include "core/charset/charset.h" /* opens here
#include "ui/main_window.h"
*/
#include "cli/commands.h"  // FAULT
]==])

execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC_DIR=${src}" -P "${CHECKER}"
  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE ignored)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with wrong includes:\n${output}")
endif()

# The expected reports: every line marked FAULT, and nothing else.
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*")
set(expected 0)
foreach(file ${files})
  file(STRINGS "${src}/${file}" lines)
  set(number 0)
  # file(STRINGS) leaves out empty lines; these files have none.
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "// FAULT")
      math(EXPR expected "${expected} + 1")
      string(FIND "${output}" "  src/${file}:${number}: " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "No report of src/${file}:${number} (${line}):\n${output}")
      endif()
    endif()
  endforeach()
endforeach()
string(REGEX MATCHALL "src/[^:\n]+:[0-9]+: " reported "${output}")
list(LENGTH reported count)
if(NOT count EQUAL expected)
  message(FATAL_ERROR "${count} reports for ${expected} wrong includes:\n${output}")
endif()
# The report names the chain to Qt, the shortest, step by step.
set(chain "serial/port_report.h:2 includes serial/loop.h, serial/loop.h:2 includes serial/device.h, serial/device.h:1 includes <QSerialPort>")
string(FIND "${output}" "src/cli/common/failure_reason.cpp:2: serial/port_report.h: Qt in a file that builds without Qt, through ${chain}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "No chain to Qt in the report of src/cli/common/failure_reason.cpp:2:\n${output}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC_DIR=${REAL_SRC}" -P "${CHECKER}"
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The real tree fails the check:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "layer check: ${expected} wrong includes reported, the real tree passes")
