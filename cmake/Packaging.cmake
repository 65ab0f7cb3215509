# Packages: `cpack -G DEB` in the build folder makes the Debian package of
# what `cmake --install` puts in place; `cpack --config CPackSourceConfig.cmake`
# the source tarball. docs/packaging.md says how they are built and checked.

# The copyright file Debian expects beside the package's documents.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME velmora-corvex)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <support@velmora.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.velmora.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RDS encoder configuration over a serial line")
# Lines of at most 80 characters: the long description of the Debian package.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velmora Corvex prepares the RDS data of an FM station's Tesselink encoder (PI"
  "code, programme type, traffic flags, alternative frequencies, clock time, PS"
  "pages, RadioText and the weekly schedule) and exchanges it with the encoder"
  "over a serial line. The package holds the desktop program corvex, corvex-cli"
  "for scripts, corvexd, the station service that alone opens an encoder's line"
  "and lets the other programs take turns through it, and corvex-encoder-sim, an"
  "encoder on a pseudo-terminal for tests and demonstrations.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

# Debian: the library dependencies come from dpkg-shlibdeps; the Qt platform
# plugins are loaded at run time, so the window needs them named. Qt's own
# translations (the file dialogs in the window's language) are recommended:
# without them those dialogs speak English.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CORVEX_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The source tarball: the tree without version control, build folders,
# editor files and what npm installed for the tests (tests/web/node_modules).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME velmora-corvex-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES
  "/\\\\.git$" "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/" "\\\\.swp$" "/compile_commands\\\\.json$"
  "/node_modules/")

include(CPack)
