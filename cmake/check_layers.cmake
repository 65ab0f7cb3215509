# Fails when a file of the core includes a header of a layer above its own,
# or anything of Qt. Run with -DCORE_DIR=<src/core>.
#   ground      *.h/*.cpp at the top and link/: only the ground
#   subsystems  basic/ charset/ clock/ flags/ onair/ ps/ radiotext/ schedule/: ground and
#               subsystems
#   files/      ground, subsystems and files
#   operations/ ground, subsystems and operations
set(ground "core/(link/[a-z_]+|config|ports|results|session|limits)\\.h")
set(subsystems "core/(basic|charset|clock|flags|onair|ps|radiotext|schedule)/[a-z_]+\\.h")
file(GLOB_RECURSE files RELATIVE ${CORE_DIR} ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp)
set(errors "")
foreach(f ${files})
  if(f MATCHES "^(basic|charset|clock|flags|onair|ps|radiotext|schedule)/")
    set(allowed "^(${ground}|${subsystems})$")
  elseif(f MATCHES "^files/")
    set(allowed "^(${ground}|${subsystems}|core/files/[a-z_]+\\.h)$")
  elseif(f MATCHES "^operations/")
    set(allowed "^(${ground}|${subsystems}|core/operations/[a-z_]+\\.h)$")
  else()
    set(allowed "^(${ground})$")
  endif()
  file(STRINGS ${CORE_DIR}/${f} includes REGEX "^#include")
  foreach(line ${includes})
    if(line MATCHES "^#include \"([^\"]+)\"")
      if(NOT CMAKE_MATCH_1 MATCHES "${allowed}")
        string(APPEND errors "  src/core/${f}: ${line}\n")
      endif()
    elseif(line MATCHES "^#include <Q")
      string(APPEND errors "  src/core/${f}: ${line} (the core holds no Qt)\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes across the core's layers:\n${errors}")
endif()
