# What `cmake --install` lays out and what `cpack -G DEB` packs.
#
# The program folder is <prefix>/lib/rotalyx-machine-ii: the main program,
# and Refiler in its tools folder beside it, where the main program starts it.
# /usr/bin holds symbolic links to the two (the programs find their folder
# through the link) and the two programs that need no folder of their own:
# rotalyx-data and DynoSimulator. An installed program folder is not writable,
# so the data files go to the user's data folder (see base/data_location.h).
include(GNUInstallDirs)

set(ROTALYX_PACKAGE rotalyx-machine-ii)
set(ROTALYX_APP_ID com.quorvel.RotalyxMachineII)
set(ROTALYX_PROGRAM_DIR lib/${ROTALYX_PACKAGE})
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET TheRotalyxMachineII)
  install(TARGETS TheRotalyxMachineII RUNTIME DESTINATION ${ROTALYX_PROGRAM_DIR})
  # A relative link, so the tree works under any prefix and any DESTDIR.
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${ROTALYX_PROGRAM_DIR}/TheRotalyxMachineII
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/TheRotalyxMachineII\" SYMBOLIC)")
endif()
if(TARGET rotalyx_printing)
  # In the program's modules/ folder, where it looks for it.
  install(TARGETS rotalyx_printing LIBRARY DESTINATION ${ROTALYX_PROGRAM_DIR}/modules)
endif()
if(TARGET Refiler)
  install(TARGETS Refiler RUNTIME DESTINATION ${ROTALYX_PROGRAM_DIR}/tools)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${ROTALYX_PROGRAM_DIR}/tools/Refiler
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Refiler\" SYMBOLIC)")
endif()
foreach(program IN ITEMS rotalyx-data DynoSimulator)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${packaging}/${ROTALYX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${ROTALYX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${ROTALYX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/${ROTALYX_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The package's documents: the copyright file, the changelog compressed as
# Debian wants it (gzip -9n: no name, no time stamp), the user guide.
set(ROTALYX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ROTALYX_PACKAGE})
install(FILES ${packaging}/copyright DESTINATION ${ROTALYX_DOC_DIR})
find_program(ROTALYX_GZIP gzip)
if(ROTALYX_GZIP)
  set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${ROTALYX_GZIP} -9nc ${packaging}/changelog > ${changelog_gz}
    DEPENDS ${packaging}/changelog VERBATIM)
  add_custom_target(rotalyx_changelog ALL DEPENDS ${changelog_gz})
  install(FILES ${changelog_gz} DESTINATION ${ROTALYX_DOC_DIR})
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/user-guide.md)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${ROTALYX_DOC_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${ROTALYX_DOC_DIR} OPTIONAL)
endif()

# Manual pages, made from each program's --help and --version.
# Only for a native build: help2man runs the built programs.
find_program(ROTALYX_HELP2MAN help2man)
if(ROTALYX_HELP2MAN AND ROTALYX_GZIP AND NOT CMAKE_CROSSCOMPILING)
  set(man_names
    "TheRotalyxMachineII=test small electric racing motors on an inertia dynamometer"
    "Refiler=import older dyno test files and transfer files into the data sets file"
    "rotalyx-data=check and export runs, data sets, tracks and pages from the command line"
    "DynoSimulator=a simulated dyno on a pseudo-terminal, for tests and practice")
  set(man_pages "")
  foreach(entry IN LISTS man_names)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 program)
    list(GET parts 1 summary)
    if(TARGET ${program})
      set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.1)
      add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
        COMMAND ${ROTALYX_HELP2MAN} --no-info --section=1 --name=${summary} --output=${page} $<TARGET_FILE:${program}>
        COMMAND ${ROTALYX_GZIP} -9nf ${page}
        DEPENDS ${program} VERBATIM)
      list(APPEND man_pages ${page}.gz)
    endif()
  endforeach()
  add_custom_target(rotalyx_man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ROTALYX_PACKAGE})
set(CPACK_PACKAGE_VENDOR "Quorvel SoftWare")
set(CPACK_PACKAGE_CONTACT "Quorvel SoftWare <support@quorvel.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "motor dynamometer program for electric racing motors")
# The long description; CPack indents it under the summary line and turns the
# empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The Rotalyx Machine II runs a 7 second test of a small electric racing motor
on an inertia dynamometer connected to a serial port and turns its speed and
current readings into speed, current, torque, power and efficiency curves.
Runs are kept as data sets, compared side by side and used by an oval-track
gearing calculator.

The package also holds Refiler (imports older test files), rotalyx-data (a
command-line companion) and DynoSimulator (a simulated dyno).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvel.com/")
# The Qt and C++ libraries from the programs themselves; what they load at
# run time by name: the window system plugins and the two display fonts (or
# their stand-ins, which the font check accepts).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
