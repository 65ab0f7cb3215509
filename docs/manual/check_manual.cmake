# The manual's check (docs/CMakeLists.txt, CTest docs.manual_build and
# docs.manual_install): the folder holds every file the build makes, and
# corvex-manual-check finds no link that leads nowhere.
#   WHERE=build    the build tree's folder, MANUAL_DIR
#   WHERE=install  `cmake --install BUILD_DIR --component manual` into the
#                  scratch prefix SCRATCH, then its DOCDIR/manual
# FILES: the file names, comma-separated; CHECK: corvex-manual-check;
# SECTIONS: the build tree's folder of the files that lead to the headings,
# each of which the folder checked has too.
if(WHERE STREQUAL "install")
  file(REMOVE_RECURSE ${SCRATCH})
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH} --component manual
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install --component manual failed: ${output}")
  endif()
  if(IS_ABSOLUTE "${DOCDIR}")
    message(FATAL_ERROR "an absolute CMAKE_INSTALL_DOCDIR (${DOCDIR}) cannot be checked in a scratch prefix")
  endif()
  set(folder ${SCRATCH}/${DOCDIR}/manual)
else()
  set(folder ${MANUAL_DIR})
endif()

string(REPLACE "," ";" files "${FILES}")
foreach(name ${files})
  if(NOT EXISTS ${folder}/${name})
    message(FATAL_ERROR "the manual lacks ${name} in ${folder}")
  endif()
endforeach()
file(GLOB_RECURSE sections RELATIVE ${SECTIONS} ${SECTIONS}/*.html)
if(NOT sections)
  message(FATAL_ERROR "no files lead to the headings in ${SECTIONS}")
endif()
foreach(name ${sections})
  if(NOT EXISTS ${folder}/sections/${name})
    message(FATAL_ERROR "the manual lacks sections/${name} in ${folder}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} ${folder} RESULT_VARIABLE result)
if(WHERE STREQUAL "install")
  file(REMOVE_RECURSE ${SCRATCH})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "links of the manual in ${folder} lead nowhere (above)")
endif()
