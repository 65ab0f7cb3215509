# Lists every text of the window that a translation lacks, and fails while
# there is one. The .ts files are copied to WORK_DIR and brought up to date
# there by lupdate over SOURCES, so a text added to the window and not yet in
# translations/ counts as lacking too; the source tree is left as it is
# (target corvex_update_translations writes it).
#   cmake -DLUPDATE=... -DLUPDATE_OPTIONS=a|b -DSOURCES=dir|dir -DTS_FILES=a.ts|b.ts
#         -DWORK_DIR=... -P check_translations.cmake
foreach(var LUPDATE SOURCES TS_FILES WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_translations.cmake: ${var} not given")
  endif()
endforeach()

# The lists come joined by "|" (src/ui/CMakeLists.txt).
foreach(var LUPDATE_OPTIONS SOURCES TS_FILES)
  string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copies)
foreach(ts ${TS_FILES})
  if(NOT EXISTS ${ts})
    message(FATAL_ERROR "${ts} does not exist (target corvex_update_translations makes it)")
  endif()
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK_DIR})
  list(APPEND copies ${WORK_DIR}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} ${LUPDATE_OPTIONS} ${SOURCES} -ts ${copies}
  RESULT_VARIABLE lupdate_result OUTPUT_QUIET ERROR_VARIABLE lupdate_errors)
if(NOT lupdate_result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${lupdate_result}):\n${lupdate_errors}")
endif()

# A message is unfinished when its translation is marked so (lupdate marks
# every new text) or holds nothing. Each context and message ends in a
# character of its own so that the regular expressions stop there, and the
# semicolons of the texts (&amp;) are put aside so that lists stay whole.
string(ASCII 1 context_end)
string(ASCII 2 message_end)
string(ASCII 3 semicolon)
set(missing 0)
set(report "")
foreach(copy ${copies})
  get_filename_component(name ${copy} NAME)
  file(READ ${copy} content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "</context>" "${context_end}" content "${content}")
  string(REPLACE "</message>" "${message_end}" content "${content}")
  string(REGEX MATCHALL "<context>[^${context_end}]*" contexts "${content}")
  foreach(context ${contexts})
    string(REGEX MATCH "<name>[^<]*</name>" context_name "${context}")
    string(REGEX REPLACE "</?name>" "" context_name "${context_name}")
    string(REGEX MATCHALL "<message[^${message_end}]*" messages "${context}")
    foreach(message ${messages})
      set(unfinished FALSE)
      if(message MATCHES "type=\"unfinished\"" OR
         message MATCHES "<translation>[ \t\n]*</translation>" OR
         message MATCHES "<numerusform>[ \t\n]*</numerusform>" OR
         message MATCHES "<translation */>")
        set(unfinished TRUE)
      endif()
      if(unfinished)
        string(REGEX MATCH "<source>[^<]*</source>" source "${message}")
        string(REGEX REPLACE "</?source>" "" source "${source}")
        math(EXPR missing "${missing} + 1")
        string(APPEND report "${name}: ${context_name}: \"${source}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()
string(REPLACE "${semicolon}" ";" report "${report}")

if(missing GREATER 0)
  message(FATAL_ERROR "${missing} text(s) of the window without a translation:\n${report}")
endif()
message(STATUS "Every text of the window has its translation in: ${TS_FILES}")
