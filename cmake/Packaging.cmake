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
include(CPack)
