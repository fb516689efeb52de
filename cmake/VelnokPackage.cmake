# `cpack -G DEB` in a build directory packs what `cmake --install` lays out into
# velnok_<version>_<arch>.deb, installed under /usr.

set(VELNOK_PACKAGE_MAINTAINER "Velnok developers" CACHE STRING
    "Maintainer field of the Debian package (\"Name <address>\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velnok)
set(CPACK_PACKAGE_VENDOR "Velnok developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the Debian description stay under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velnok edits the mission files (*.XWI) of the space-combat game X-WING and\n"
    "its B-WING add-on: the header, the completion text, the ShipGroups and\n"
    "ObjectGroups, with a Summary of all ShipGroups that can be printed, as can\n"
    "a ShipGroup on a paper form. Missions are saved in the game's own byte\n"
    "layout, byte for byte where nothing was edited.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME velnok)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELNOK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) works out the Qt and C++ runtime packages from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
