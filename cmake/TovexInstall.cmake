# Install rules (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(TOVEX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS tovex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The shipped defaults of a new data folder, for reference and site-wide copies
# (the program carries them compiled in as well).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/defaults/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tovex
        PATTERN README* EXCLUDE)

# The manual page of tovex-cli is written from the program's own help texts.
set(TOVEX_CLI_MANPAGE ${PROJECT_BINARY_DIR}/man/tovex-cli.1)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
add_custom_command(OUTPUT ${TOVEX_CLI_MANPAGE}
  COMMAND bash ${TOVEX_PACKAGING_DIR}/gen-cli-manpage.sh $<TARGET_FILE:tovex-cli> ${TOVEX_CLI_MANPAGE}
  DEPENDS tovex-cli ${TOVEX_PACKAGING_DIR}/gen-cli-manpage.sh
  COMMENT "Writing the manual page of tovex-cli")

# Manual pages and the changelog are installed compressed, as Debian expects.
function(tovex_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
tovex_gzip(${TOVEX_CLI_MANPAGE} ${PROJECT_BINARY_DIR}/man/tovex-cli.1.gz)
tovex_gzip(${TOVEX_PACKAGING_DIR}/man/tovex.1 ${PROJECT_BINARY_DIR}/man/tovex.1.gz)
tovex_gzip(${TOVEX_PACKAGING_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(tovex_manpages ALL DEPENDS
  ${PROJECT_BINARY_DIR}/man/tovex-cli.1.gz ${PROJECT_BINARY_DIR}/man/tovex.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/man/tovex-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovex)

install(FILES ${TOVEX_PACKAGING_DIR}/tovex-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tovex-cli)

if(TOVEX_GUI)
  install(TARGETS tovex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/man/tovex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set(TOVEX_DESKTOP_EXEC tovex)
  configure_file(${TOVEX_PACKAGING_DIR}/tovex.desktop.in ${PROJECT_BINARY_DIR}/tovex.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tovex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${TOVEX_PACKAGING_DIR}/tovex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/resources/tovex.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  file(GLOB TOVEX_ICON_SIZES RELATIVE ${TOVEX_PACKAGING_DIR}/icons ${TOVEX_PACKAGING_DIR}/icons/*)
  foreach(size ${TOVEX_ICON_SIZES})
    install(FILES ${TOVEX_PACKAGING_DIR}/icons/${size}/tovex.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

install(FILES ${TOVEX_PACKAGING_DIR}/copyright ${PROJECT_SOURCE_DIR}/NOTICE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovex)

# Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer named in the package; a distributor sets its own.
set(TOVEX_PACKAGE_MAINTAINER "Tovex developers <tovex@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TOVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "birth-number hexagram readings with a case database")
set(CPACK_PACKAGE_DESCRIPTION [=[
Tovex (朗岳星衡命谱) derives the four pillars, the natal hexagrams, the luck
periods and a hexagram for every year of life from a birth moment and writes
a Chinese report quoting the Book of Changes. It keeps a case database with
rich-text comments, a perpetual calendar from 4713 BC to AD 9999, a search
from pillars to dates and a Book of Changes viewer. The command-line tool
tovex-cli gives the same engine to scripts.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
