# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does it).
# Its dependencies are the packages of the shared libraries the binaries link, found by
# dpkg-shlibdeps, plus Wine's fonts, which hold the Tahoma the interface is drawn in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wendrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Wendrel developers")
set(CPACK_PACKAGE_CONTACT "The Wendrel developers <wendrel@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://wendrel.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for small mains transformers and air-core coils")
# The long description, one line of the control file each.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Wendrel works out small mains transformers on EI, double C, UI, C and toroidal"
    "cores: the core cross-section and window area, the power the core can carry,"
    "and the turns, current and wire size of the primary and of up to five"
    "secondaries. It also computes single-layer and multi-layer air-core coils:"
    "the inductance from the turns, or the turns for a wanted inductance."
    ""
    "The interface is in Russian. The package also holds wendrel-calc, which"
    "answers the same calculations as JSON lines, for scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Tahoma for the interface; Qt's own texts (field context menus, standard dialogs) in the
# user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The Debian changelog (a native package keeps it as changelog.gz) and the machine-readable
# copyright file.
set(wendrel_changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${wendrel_changelog} @ONLY)
add_custom_command(OUTPUT ${wendrel_changelog}.gz
    COMMAND sh -c "gzip -9n < '${wendrel_changelog}' > '${wendrel_changelog}.gz'"
    DEPENDS ${wendrel_changelog}
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${wendrel_changelog}.gz)
install(FILES ${wendrel_changelog}.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wendrel)

# The compiler's version notes (.comment) are of no use in an installed binary.
if(NOT WIN32 AND CMAKE_OBJCOPY)
    foreach(program wendrel wendrel-calc)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")")
    endforeach()
endif()
include(CPack)
