# Installing and packaging: what `cmake --install` puts where, and the .deb
# that CPack builds from it (scripts/package). Installed, the program finds
# its libraries in lib/tarvek/Protocols beside its bin folder and keeps the
# user's files in the user's folders (src/settings/app_folders).
include(GNUInstallDirs)

set(TARVEK_PACKAGE_ID pl.tarvek.kt512vm)
set(TARVEK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TARVEK_STAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tarvek tarvek-cli kt512-sim RUNTIME DESTINATION bin)
# Loaded by path, never run: read-only like any shared library.
install(TARGETS tarvek-serial tarvek-net-client tarvek-net-server
  LIBRARY DESTINATION lib/tarvek/Protocols
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Stripped as Debian strips: without the compiler's .comment and .note.
find_program(TARVEK_OBJCOPY objcopy)
if(TARVEK_OBJCOPY)
  install(CODE "
    foreach(file bin/tarvek bin/tarvek-cli bin/kt512-sim lib/tarvek/Protocols/tarvek-serial.so
        lib/tarvek/Protocols/tarvek-net-client.so lib/tarvek/Protocols/tarvek-net-server.so)
      execute_process(COMMAND ${TARVEK_OBJCOPY} --remove-section=.comment --remove-section=.note
        \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file})
    endforeach()")
endif()

# Desktop integration: menu entry, icon, .TVK files, software centres.
install(FILES ${TARVEK_PACKAGING_DIR}/${TARVEK_PACKAGE_ID}.desktop DESTINATION share/applications)
install(FILES ${TARVEK_PACKAGING_DIR}/tarvek.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${TARVEK_PACKAGE_ID}.svg)
install(FILES ${TARVEK_PACKAGING_DIR}/${TARVEK_PACKAGE_ID}.mime.xml
  DESTINATION share/mime/packages RENAME ${TARVEK_PACKAGE_ID}.xml)
configure_file(${TARVEK_PACKAGING_DIR}/${TARVEK_PACKAGE_ID}.metainfo.xml
  ${TARVEK_STAGE_DIR}/${TARVEK_PACKAGE_ID}.metainfo.xml @ONLY)
install(FILES ${TARVEK_STAGE_DIR}/${TARVEK_PACKAGE_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TARVEK_PACKAGING_DIR}/bash-completion/tarvek-cli
  DESTINATION share/bash-completion/completions)
if(EXISTS ${TARVEK_PACKAGING_DIR}/lintian-overrides)
  install(FILES ${TARVEK_PACKAGING_DIR}/lintian-overrides
    DESTINATION share/lintian/overrides RENAME tarvek)
endif()

# Manual pages and the Debian changelog go in compressed, as Debian wants
# them (gzip -9n: no name, no time stamp, so builds are reproducible).
find_program(TARVEK_GZIP gzip REQUIRED)
set(compressed)
function(tarvek_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${TARVEK_GZIP} -9nc ${source} > ${target}
    DEPENDS ${source} VERBATIM)
  set(compressed ${compressed} ${target} PARENT_SCOPE)
endfunction()
# tarvek-cli's page takes its commands and options from the program's own
# --help, so the two cannot drift apart; kt512-sim's is written in Polish
# and a test keeps its options equal to --help's (tests/package).
# (A sanitizer build's leak report at exit must not fail the page.)
add_custom_command(OUTPUT ${TARVEK_STAGE_DIR}/man/tarvek-cli.1
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tarvek-cli> -DCOMMANDS=ON
    -DTEMPLATE=${TARVEK_PACKAGING_DIR}/man/tarvek-cli.1.in -DOUTPUT=${TARVEK_STAGE_DIR}/man/tarvek-cli.1
    -P ${TARVEK_PACKAGING_DIR}/man/make_manpage.cmake
  DEPENDS tarvek-cli ${TARVEK_PACKAGING_DIR}/man/tarvek-cli.1.in ${TARVEK_PACKAGING_DIR}/man/make_manpage.cmake
  VERBATIM)
foreach(page tarvek kt512-sim)
  configure_file(${TARVEK_PACKAGING_DIR}/man/${page}.1 ${TARVEK_STAGE_DIR}/man/${page}.1 COPYONLY)
endforeach()
foreach(page tarvek tarvek-cli kt512-sim)
  tarvek_gzip(${TARVEK_STAGE_DIR}/man/${page}.1 ${TARVEK_STAGE_DIR}/man/${page}.1.gz)
  # In the default section, not man/pl: the pages are the only ones there
  # are, and `man tarvek` should find them whatever the locale.
  install(FILES ${TARVEK_STAGE_DIR}/man/${page}.1.gz DESTINATION share/man/man1)
endforeach()
tarvek_gzip(${TARVEK_PACKAGING_DIR}/changelog ${TARVEK_STAGE_DIR}/changelog.gz)
add_custom_target(tarvek_package_files ALL DEPENDS ${compressed})
install(FILES ${TARVEK_STAGE_DIR}/changelog.gz ${TARVEK_PACKAGING_DIR}/copyright
  DESTINATION share/doc/tarvek)

# The user guide as HTML: beside the program in the build tree (doc/html,
# the portable layout) and in the package's documentation folder.
add_executable(tarvek_guide_html ${TARVEK_PACKAGING_DIR}/guide/guide_html.cpp)
set_target_properties(tarvek_guide_html PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(guide_html ${TARVEK_RUNTIME_DIR}/doc/html)
file(GLOB guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/user-guide-pictures/*.png)
add_custom_command(OUTPUT ${guide_html}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${guide_html}
  COMMAND tarvek_guide_html ${PROJECT_SOURCE_DIR}/docs/user-guide.pl.md ${guide_html}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/user-guide-pictures
    ${guide_html}/user-guide-pictures
  DEPENDS tarvek_guide_html ${PROJECT_SOURCE_DIR}/docs/user-guide.pl.md ${guide_pictures}
  VERBATIM)
add_custom_target(tarvek_user_guide ALL DEPENDS ${guide_html}/index.html)
install(DIRECTORY ${guide_html}/ DESTINATION share/doc/tarvek/html)
# Registered with doc-base, so documentation browsers list it.
install(FILES ${TARVEK_PACKAGING_DIR}/doc-base RENAME tarvek DESTINATION share/doc-base)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvek")
set(CPACK_PACKAGE_CONTACT "Zespół konfiguratora Tarvek <tarvek@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "konfigurator nadajnika GSM/GPRS KT-512VM")
set(CPACK_PACKAGE_DESCRIPTION
  "Narzędzie instalatora nadajnika alarmowego KT-512VM: konfiguracja w\n"
  "prowadzącym oknie, pliki .TVK, programowanie nadajnika przez port\n"
  "szeregowy lub sieć z kopią zapasową i sprawdzeniem zapisu, odczyt\n"
  "konfiguracji i bufora zdarzeń, zegar nadajnika i wydruk. Zawiera też\n"
  "tarvek-cli (to samo z wiersza poleceń) i symulator nadajnika kt512-sim.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.com/tarvek")
# Libraries the programs link come from dpkg-shlibdeps; what they load
# without linking is named here: Qt's Polish texts, the printout's fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
