# What `cpack -G DEB` (scripts/package.sh) puts into build/dravik_<version>_amd64.deb.
# The program, its batch runner and its report library share one private
# folder: the program finds the library beside itself (RUNPATH $ORIGIN) and
# starts the runner from there; /usr/bin/dravik leads to it.
include(GNUInstallDirs)
set(DRAVIK_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/dravik)
set(DRAVIK_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(DRAVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/dravik)

# Their relocations are made read-only at start, as Debian's hardening asks.
foreach(shipped dravik dravik-console RptPreview)
  target_link_options(${shipped} PRIVATE -Wl,-z,relro,-z,now)
endforeach()
install(TARGETS dravik dravik-console RUNTIME DESTINATION ${DRAVIK_PRIVATE_DIR})
# A library that is loaded, not run: not executable.
install(TARGETS RptPreview LIBRARY DESTINATION ${DRAVIK_PRIVATE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../lib/dravik/dravik ${CMAKE_BINARY_DIR}/packaging/dravik SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/dravik DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${DRAVIK_PACKAGING}/dravik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${DRAVIK_PACKAGING}/org.dravik.Dravik.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/org.dravik.Dravik.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.dravik.Dravik.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DRAVIK_PACKAGING}/dravik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG sizes are drawn from the one SVG.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/dravik.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${DRAVIK_PACKAGING}/dravik.svg -o ${png}
      DEPENDS ${DRAVIK_PACKAGING}/dravik.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(dravik_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: the package would lack the PNG icons")
endif()

# Manual page and changelog, compressed as Debian wants them (no time stamp).
foreach(source dravik.1 changelog)
  configure_file(${DRAVIK_PACKAGING}/${source} ${CMAKE_BINARY_DIR}/packaging/${source} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${source}.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/${source}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${source} VERBATIM)
endforeach()
add_custom_target(dravik_compressed_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/dravik.1.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/dravik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${DRAVIK_PACKAGING}/copyright
  DESTINATION ${DRAVIK_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/samples/rtm/CUSTOMER.rtm ${PROJECT_SOURCE_DIR}/docs/REPORT-LAYOUT.md
  DESTINATION ${DRAVIK_DOC_DIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dravik maintainers <maintainers@users.noreply.c-seed-80194085.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop administration tool for Firebird databases")
set(CPACK_PACKAGE_DESCRIPTION
  "Dravik connects to one Firebird database as its administrator, shows its tables\n"
  "and columns, builds and runs SQL and lets result rows be edited in a grid, each\n"
  "change written back at once. It validates, backs up and restores a database\n"
  "through the server's own tools, and hands a result to a print preview that\n"
  "prints it or saves it as PDF.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The client library is loaded at the first connect, and the keyring library
# loads libsecret when asked for a password, so no link names either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, libsecret-1-0")
# Validate, back up and restore run the server's tools; a keyring daemon keeps
# remembered passwords.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-utils, gnome-keyring")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
