# cmake/Package.cmake — installing the desktop game, and packing it as a Debian package.
#
#   cmake --install BUILD --prefix PREFIX     PREFIX/bin/heatwave, PREFIX/share/heatwave/
#                                             {content,assets}, the menu entry, the icons
#   cpack -G DEB (in BUILD)                   heatwave_<version>_<arch>.deb for /usr
#
# `make install PREFIX=…` and `make package` configure a build of their own with
# HEATWAVE_RELOCATABLE: the program then finds its data from where it is installed
# (engine/core/DataFiles.h), with no path of the machine it was built on compiled in, so
# the same binary works in /usr, /usr/local, a home folder or a scratch root.

if(HEATWAVE_WEB)
  return()
endif()

option(HEATWAVE_RELOCATABLE "Build for installing: no source-tree path compiled into the program" OFF)
if(HEATWAVE_RELOCATABLE)
  if(HEATWAVE_TESTS OR HEATWAVE_BENCH)
    message(FATAL_ERROR "HEATWAVE_RELOCATABLE builds only the program: set HEATWAVE_TESTS and HEATWAVE_BENCH OFF "
                        "(the tests read their fixtures from the source tree)")
  endif()
  # Development builds find the source tree's content/ and assets/ through this; an
  # installed program must not (it would silently run on the build machine's files).
  get_target_property(heatwave_definitions heatwave_options INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER heatwave_definitions EXCLUDE REGEX "^HEATWAVE_SOURCE_DIR=")
  set_property(TARGET heatwave_options PROPERTY INTERFACE_COMPILE_DEFINITIONS "${heatwave_definitions}")
endif()

include(GNUInstallDirs)

set(HEATWAVE_VERSION "1.0.0")
set(heatwave_share "${CMAKE_INSTALL_DATADIR}/heatwave")
set(heatwave_doc "${CMAKE_INSTALL_DATADIR}/doc/heatwave")

install(TARGETS heatwave RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The game's data, where DataFiles looks for it: ../share/heatwave from the program.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content" "${CMAKE_SOURCE_DIR}/assets" DESTINATION "${heatwave_share}")
install(FILES "${CMAKE_SOURCE_DIR}/cmake/package/heatwave.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The icons of tools/assets/make_icons.py, in the theme every desktop looks in.
foreach(size 48 64 128 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/web/icons/heatwave-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME heatwave.png)
endforeach()

# The fonts ship under the SIL Open Font License, whose notice must travel with them: it
# stays beside them in assets/fonts/OFL.txt and is also the package's copyright file,
# where Debian users look.
file(READ "${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt" heatwave_ofl)
file(WRITE "${CMAKE_BINARY_DIR}/package-files/copyright"
  "Heatwave (热浪)\n\n"
  "The fonts in /${heatwave_share}/assets/fonts are subsets of Noto Sans CJK SC,\n"
  "distributed under the SIL Open Font License, Version 1.1:\n\n"
  "${heatwave_ofl}")
install(FILES "${CMAKE_BINARY_DIR}/package-files/copyright" DESTINATION "${heatwave_doc}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "heatwave")
set(CPACK_PACKAGE_VERSION "${HEATWAVE_VERSION}")
set(CPACK_PACKAGE_VENDOR "Heatwave")
set(CPACK_PACKAGE_CONTACT "Heatwave developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "life simulation game: one hot summer month in the city on next to no money")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "life simulation game: one hot summer month in the city on next to no money\n"
  "Heatwave (热浪) is a single-player life simulation. A poor city dweller must get\n"
  "through one summer month, keeping money, body temperature, energy and water in\n"
  "range: work shifts, meals, baths, a street stall and a phone full of apps.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps (dpkg-dev) reads the libraries the program links and names their
# packages with the versions it needs. Without it, the list it gives on Debian 12.
find_program(HEATWAVE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HEATWAVE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.35), libgcc-s1 (>= 3.3.1), libgles2, libglfw3 (>= 3.3), libopenal1 (>= 1.14), libsqlite3-0 (>= 3.20.0), libstdc++6 (>= 11)")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
include(CPack)
