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
# refused, so that no include reaches a folder by a detour. A header is found
# as the compiler finds it: a "..." name next to the including file first
# (from src/core/x.cpp, "operations/transactions.h" is
# src/core/operations/transactions.h), else from src/; a <...> name from src/
# only. So a name relative to its file meets the same rules as the same
# header named from src/.
#
# A file that builds without Qt includes none through the project headers it
# includes either, however deep: its includes are followed from header to
# header, each once, and the chain that reaches Qt is reported.

# --- The rules ---------------------------------------------------------------

# The folders under src/ and the project folders each may include (its own
# folder always). A folder not listed here may include core and serial.
# station_client/ (a program's side of the station service) stands on the
# core alone; serial/ opens a station's address through it.
# To add a folder: one line, e.g. `settings  core` for src/settings/, and a
# line in corvex_qt_free below if it must build without Qt.
set(corvex_folder_rules
  "core"
  "station_client core"
  "serial   core station_client"
  "settings core"
  "http     core station_client"
  "cli      core serial station_client settings http"
  "ui       core serial station_client settings"
  "station  core serial station_client http"
  "app      core serial station_client cli ui")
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

# The command line's parts from the ground up, in the same way: common/ at
# the ground (the exit codes, the one-line reasons of a failed result, what
# SIGINT and SIGTERM do, the waiting lines of a station service), which every
# command shares; then feed/ and fleet/ side by side, the two commands that
# run long, each with the options it takes; then cli/'s top level, the command
# line itself (its options, the commands, the station service's client side,
# main), which puts them together.
set(corvex_cli_order
  "common"
  "feed fleet"
  ".")

# Files that include no Qt, as regular expressions on the path from src/:
# the core, and the command line's parts that the core-only builds compile.
set(corvex_qt_free
  "^core/"
  "^cli/common/(exit_codes\\.h|(failure_reason|one_line)\\.(h|cpp))$"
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
# EXISTS and IS_DIRECTORY below want a full path.
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

set(corvex_folders "")
foreach(rule ${corvex_folder_rules})
  string(REGEX REPLACE "[ \t]+" ";" words "${rule}")
  list(POP_FRONT words folder)
  list(APPEND corvex_folders ${folder})
  set(allowed_${folder} ${folder} ${words})
endforeach()

# The folders whose families have an order, and each family's level in it.
set(corvex_ordered_folders core ui cli)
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

# Whether `path` (from src/) builds without Qt.
function(corvex_qt_free path out)
  set(free FALSE)
  foreach(pattern ${corvex_qt_free})
    if(path MATCHES "${pattern}")
      set(free TRUE)
    endif()
  endforeach()
  set(${out} ${free} PARENT_SCOPE)
endfunction()

# The header that `file` (a path from src/) opens with an include of `name`,
# as a path from src/, the way the compiler looks for it: a "..." name (kind
# q) next to the including file first, else from src/; a <...> name (kind a)
# from src/ only. `found` tells whether that is a file of src/.
function(corvex_resolve file kind name out found)
  get_filename_component(folder "${file}" DIRECTORY)
  set(path "${name}")
  if(kind STREQUAL "q" AND NOT folder STREQUAL "" AND EXISTS "${SRC_DIR}/${folder}/${name}"
     AND NOT IS_DIRECTORY "${SRC_DIR}/${folder}/${name}")
    set(path "${folder}/${name}")
  endif()
  # "./" names this folder: core/./x.h is core/x.h.
  set(before "")
  while(NOT path STREQUAL before)
    set(before "${path}")
    string(REGEX REPLACE "(^|/)\\./" "\\1" path "${path}")
  endwhile()
  set(${out} "${path}" PARENT_SCOPE)
  if(EXISTS "${SRC_DIR}/${path}" AND NOT IS_DIRECTORY "${SRC_DIR}/${path}")
    set(${found} TRUE PARENT_SCOPE)
  else()
    set(${found} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Why `file` (a path from src/) may not include `header` (the path from src/
# that the include opens, corvex_resolve); "" when it may.
function(corvex_include_fault file header out)
  set(fault "")
  set(target "")
  string(REGEX MATCH "^[^/]+" folder "${file}")
  corvex_qt_free("${file}" qt_free)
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

# Appends the include that the last match found to `found` as
# "LINE|KIND|NAME": KIND q for a "..." name, a for a <...> one.
macro(corvex_include_entry)
  if(CMAKE_MATCH_1 STREQUAL "<")
    list(APPEND found "${number}|a|${CMAKE_MATCH_2}")
  else()
    list(APPEND found "${number}|q|${CMAKE_MATCH_2}")
  endif()
endmacro()

# The include directives of one file, as "LINE|KIND|NAME" entries: comments
# and raw strings are followed across lines; strings and character literals
# are skipped so that a "/*" inside one opens no comment.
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
          corvex_include_entry()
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
          corvex_include_entry()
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

# The includes of `path` (from src/) as corvex_scan_includes gives them,
# each file read once.
function(corvex_includes_of path out)
  get_property(known GLOBAL PROPERTY "corvex_includes_${path}" SET)
  if(NOT known)
    corvex_scan_includes("${SRC_DIR}/${path}" found)
    set_property(GLOBAL PROPERTY "corvex_includes_${path}" "${found}")
  endif()
  get_property(found GLOBAL PROPERTY "corvex_includes_${path}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# One entry of corvex_includes_of taken apart.
macro(corvex_split_entry entry)
  string(REGEX MATCH "^([0-9]+)\\|([aq])\\|(.*)$" _ "${entry}")
  set(line "${CMAKE_MATCH_1}")
  set(kind "${CMAKE_MATCH_2}")
  string(REPLACE "${mark_backslash}" "\\" name "${CMAKE_MATCH_3}")
endmacro()

# How a file that builds without Qt reaches Qt through `start`, a header of
# src/ that may include Qt: the shortest chain of includes from `start` to a
# Qt header, "a.h:3 includes b.h, b.h:9 includes <QString>"; "" when there is
# none. Every header is visited once, so include loops end. A header that
# builds without Qt ends a chain: its own includes are checked as its own,
# and the fault is reported there once.
function(corvex_qt_chain start out)
  set(queue "${start}")
  set(seen "${start}")
  set("via_${start}" "")
  while(queue)
    list(POP_FRONT queue at)
    corvex_includes_of("${at}" includes)
    foreach(entry ${includes})
      corvex_split_entry("${entry}")
      if(name MATCHES "(^|/)\\.\\.(/|$)")
        continue()  # refused where it stands, if that file is checked at all
      endif()
      corvex_resolve("${at}" ${kind} "${name}" header found)
      set(step "${via_${at}}${at}:${line} includes ")
      if(found)
        corvex_qt_free("${header}" free)
        if(NOT free AND NOT header IN_LIST seen)
          list(APPEND seen "${header}")
          list(APPEND queue "${header}")
          set("via_${header}" "${step}${header}, ")
        endif()
      elseif(header MATCHES "${corvex_qt_header}")
        set(${out} "${step}<${header}>" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT files)
set(errors "")
foreach(file ${files})
  corvex_includes_of("${file}" includes)
  corvex_qt_free("${file}" file_qt_free)
  foreach(entry ${includes})
    corvex_split_entry("${entry}")
    corvex_resolve("${file}" ${kind} "${name}" header found)
    corvex_include_fault("${file}" "${header}" fault)
    if(NOT fault AND found AND file_qt_free)
      corvex_qt_free("${header}" header_qt_free)
      if(NOT header_qt_free)
        corvex_qt_chain("${header}" chain)
        if(chain)
          set(fault "Qt in a file that builds without Qt, through ${chain}")
        endif()
      endif()
    endif()
    if(fault)
      # A name found next to the file is shown with the path it stands for.
      set(shown "${name}")
      if(NOT header STREQUAL name)
        set(shown "${name} (${header})")
      endif()
      string(APPEND errors "  src/${file}:${line}: ${shown}: ${fault}\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes across the layers of src/ (docs/architecture.md):\n${errors}")
endif()
