# The layers of src/: fails, naming file and line, when a file includes a
# header that its folder (or, in the core, its family) may not include, or Qt
# where no Qt belongs. A CMake script, so that every build configuration runs
# it, the core-only cross build and the fuzz build included.
#   cmake -DSRC_DIR=<src> -P check_layers.cmake
#
# What counts as an include: a `#include` directive with "..." or <...>,
# blanks allowed before and after the `#`, also after a /* */ comment on its
# line. An include inside a // or /* */ comment or a raw string is none.
# Headers are named from src/ ("core/ps/ps_pages.h"); a name with ".." is
# refused, so that no include reaches a folder by a detour.

# --- The rules ---------------------------------------------------------------

# The folders under src/ and the project folders each may include (its own
# folder always). A folder not listed here may include core and serial.
# To add a folder: one line, e.g. `settings  core` for src/settings/, and a
# line in corvex_qt_free below if it must build without Qt.
set(corvex_folder_rules
  "core"
  "serial   core"
  "settings core"
  "cli      core serial settings"
  "ui       core serial settings"
  "station  core serial"
  "app      core serial cli ui")
set(corvex_default_rule core serial)

# The core's families from the ground up: a family includes only its own
# headers and those of the families below it. "." is the core's own top
# level (config.h, ports.h, limits.h, session.h, results.h): the settings,
# the ports and the results that everything above speaks in, so it is the
# very ground and includes no family. Families in one entry (files and
# operations) stand side by side and include neither each other. station/
# (the service's line arbiter) stands on the operations' record.
set(corvex_core_order
  "."
  "link"
  "charset"
  "clock"
  "basic"
  "flags"
  "schedule"
  "ps"
  "radiotext"
  "onair"
  "files operations"
  "station")

# The window's parts from the ground up, in the same way: the marks (text
# conversion, colours, the marks drawn on cells and switches) at the ground;
# then ui/'s top level, the small shared pieces (AppContext, the window
# transaction, the live switches, the settings scopes, the dialogs and
# menus the window opens); then the tabs and panels, which stand side by
# side; then the window itself, which puts them all together.
set(corvex_ui_order
  "marks"
  "."
  "grids basic preview monitor compare"
  "window")

# Files that include no Qt, as regular expressions on the path from src/:
# the core, and the command line's parts that the core-only builds compile.
set(corvex_qt_free
  "^core/"
  "^cli/exit_codes\\.h$"
  "^cli/failure_reason\\.(h|cpp)$"
  "^cli/fleet/(fleet_file|fleet_report)\\.(h|cpp)$"
  "^cli/feed/(feed_text|feed_schedule)\\.(h|cpp)$")

# A Qt header: <QString>, <QtCore/QString>, <QtCore>, and the lower-case
# forms <qstring.h>, <QtCore/qstring.h>.
set(corvex_qt_header "^(Qt[A-Za-z0-9]*(/.*)?|Q[A-Za-z0-9_]*|q[a-z0-9_]*\\.h)$")

# --- The scanner -------------------------------------------------------------

cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR)
  message(FATAL_ERROR "check_layers.cmake: give -DSRC_DIR=<the src folder>")
endif()

set(corvex_folders "")
foreach(rule ${corvex_folder_rules})
  string(REGEX REPLACE "[ \t]+" ";" words "${rule}")
  list(POP_FRONT words folder)
  list(APPEND corvex_folders ${folder})
  set(allowed_${folder} ${folder} ${words})
endforeach()

# The folders whose families have an order, and each family's level in it.
set(corvex_ordered_folders core ui)
foreach(top ${corvex_ordered_folders})
  set(level 0)
  foreach(entry ${corvex_${top}_order})
    string(REGEX REPLACE "[ \t]+" ";" families "${entry}")
    foreach(family ${families})
      set(${top}_level_${family} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()
endforeach()

# The family of a file or header in the folder `top` ("." for its top
# level), or "" when it lies outside `top`.
function(corvex_family top path out)
  if(path MATCHES "^${top}/[^/]+$")
    set(${out} "." PARENT_SCOPE)
  elseif(path MATCHES "^${top}/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Why `file` (a path from src/) may not include `header`; "" when it may.
function(corvex_include_fault file header out)
  set(fault "")
  set(target "")
  string(REGEX MATCH "^[^/]+" folder "${file}")
  set(qt_free FALSE)
  foreach(pattern ${corvex_qt_free})
    if(file MATCHES "${pattern}")
      set(qt_free TRUE)
    endif()
  endforeach()
  if(header MATCHES "(^|/)\\.\\.(/|$)")
    set(fault "a name with .. (name the header from src/)")
  elseif(header MATCHES "${corvex_qt_header}")
    if(qt_free)
      set(fault "Qt in a file that builds without Qt")
    endif()
  else()
    # A header of src/ is named from its folder there; any other is no
    # project header.
    string(REGEX MATCH "^[^/]+/" target "${header}")
    string(REGEX REPLACE "/$" "" target "${target}")
  endif()
  if(fault OR target STREQUAL "" OR NOT IS_DIRECTORY "${SRC_DIR}/${target}")
    # decided above
  else()
    if(folder IN_LIST corvex_folders)
      set(allowed ${allowed_${folder}})
    else()
      set(allowed ${folder} ${corvex_default_rule})
    endif()
    if(NOT target IN_LIST allowed)
      set(fault "${folder}/ does not include ${target}/")
    elseif(folder IN_LIST corvex_ordered_folders AND target STREQUAL folder)
      corvex_family(${folder} "${file}" from)
      corvex_family(${folder} "${header}" to)
      set(from_name "${folder}/${from}/")
      set(to_name "${folder}/${to}/")
      if(from STREQUAL ".")
        set(from_name "the top level of ${folder}/")
      endif()
      if(to STREQUAL ".")
        set(to_name "the top level of ${folder}/")
      endif()
      if(NOT DEFINED ${folder}_level_${to})
        set(fault "${to_name} is no family of the order of ${folder}/")
      elseif(NOT DEFINED ${folder}_level_${from})
        set(fault "${from_name} is no family of the order of ${folder}/")
      elseif(NOT from STREQUAL to AND NOT ${folder}_level_${to} LESS ${folder}_level_${from})
        set(fault "${from_name} includes only the families below it, not ${to_name}")
      endif()
    endif()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# Characters that CMake's lists would take apart stand in for themselves as
# control characters while a file is split into lines.
string(ASCII 1 mark_semicolon)
string(ASCII 2 mark_backslash)
string(ASCII 3 mark_open)
string(ASCII 4 mark_close)

# The include directives of one file, as "LINE|HEADER" entries: comments and
# raw strings are followed across lines; strings and character literals are
# skipped so that a "/*" inside one opens no comment.
function(corvex_scan_includes path out)
  file(READ "${path}" text)
  string(REPLACE "\\" "${mark_backslash}" text "${text}")
  string(REPLACE ";" "${mark_semicolon}" text "${text}")
  string(REPLACE "[" "${mark_open}" text "${text}")
  string(REPLACE "]" "${mark_close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  set(mode "code")  # code, comment (/* */) or raw (a raw string, ending in `raw_end`)
  set(raw_end "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(mode STREQUAL "code")
      # The common line: no comment or raw string starts or goes on here.
      string(FIND "${line}" "/*" block_at)
      string(FIND "${line}" "R\"" raw_at)
      if(block_at EQUAL -1 AND raw_at EQUAL -1)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
          list(APPEND found "${number}|${CMAKE_MATCH_2}")
        endif()
        continue()
      endif()
    endif()
    set(rest "${line}")
    set(first TRUE)  # nothing but blanks and comments before `rest`
    while(TRUE)
      if(mode STREQUAL "comment")
        string(FIND "${rest}" "*/" end)
        if(end EQUAL -1)
          break()
        endif()
        math(EXPR end "${end} + 2")
        string(SUBSTRING "${rest}" ${end} -1 rest)
        set(mode "code")
      elseif(mode STREQUAL "raw")
        string(FIND "${rest}" "${raw_end}" end)
        if(end EQUAL -1)
          break()
        endif()
        string(LENGTH "${raw_end}" length)
        math(EXPR end "${end} + ${length}")
        string(SUBSTRING "${rest}" ${end} -1 rest)
        set(mode "code")
        set(first FALSE)
      endif()
      if(first)
        if(rest MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
          list(APPEND found "${number}|${CMAKE_MATCH_2}")
          # A comment may open after the header's name.
          string(LENGTH "${CMAKE_MATCH_0}" length)
          string(SUBSTRING "${rest}" ${length} -1 rest)
        endif()
        if(rest MATCHES "^[ \t]*/\\*")
          string(FIND "${rest}" "/*" start)
          math(EXPR start "${start} + 2")
          string(SUBSTRING "${rest}" ${start} -1 rest)
          set(mode "comment")
          continue()
        endif()
        set(first FALSE)
      endif()
      # Up to the next string, character, comment or raw string.
      string(REGEX MATCH "^[^\"'/]+" before "${rest}")
      string(LENGTH "${before}" at)
      string(SUBSTRING "${rest}" ${at} -1 rest)
      if(rest STREQUAL "")
        break()
      endif()
      string(SUBSTRING "${rest}" 0 1 sign)
      if(sign STREQUAL "/")
        if(rest MATCHES "^//")
          break()
        elseif(rest MATCHES "^/\\*")
          string(SUBSTRING "${rest}" 2 -1 rest)
          set(mode "comment")
        else()
          string(SUBSTRING "${rest}" 1 -1 rest)
        endif()
      elseif(sign STREQUAL "\"" AND before MATCHES "(^|[^A-Za-z0-9_])(u8|u|U|L)?R$")
        if(NOT rest MATCHES "^\"([^ ()${mark_backslash}]*)\\(")
          break()
        endif()
        set(raw_end ")${CMAKE_MATCH_1}\"")
        string(LENGTH "${CMAKE_MATCH_0}" length)
        string(SUBSTRING "${rest}" ${length} -1 rest)
        set(mode "raw")
      elseif(sign STREQUAL "'" AND before MATCHES "[A-Za-z0-9_]$" AND
             NOT before MATCHES "(^|[^A-Za-z0-9_])(u8|u|U|L)$")
        # A digit separator (1'000'000).
        string(SUBSTRING "${rest}" 1 -1 rest)
      else()
        # A string or character literal: up to its closing quote, escapes
        # skipped; one left open ends the line.
        if(NOT rest MATCHES "^${sign}([^${sign}${mark_backslash}]|${mark_backslash}.)*${sign}")
          break()
        endif()
        string(LENGTH "${CMAKE_MATCH_0}" length)
        string(SUBSTRING "${rest}" ${length} -1 rest)
      endif()
    endwhile()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT files)
set(errors "")
foreach(file ${files})
  corvex_scan_includes("${SRC_DIR}/${file}" includes)
  foreach(entry ${includes})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} line)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${entry}" ${bar} -1 header)
    string(REPLACE "${mark_backslash}" "\\" header "${header}")
    corvex_include_fault("${file}" "${header}" fault)
    if(fault)
      string(APPEND errors "  src/${file}:${line}: ${header}: ${fault}\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes across the layers of src/ (docs/architecture.md):\n${errors}")
endif()
