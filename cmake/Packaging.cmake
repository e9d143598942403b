# `cpack` in a release build folder makes a Debian package of what `cmake --install` puts in place.
# The dependencies are Debian 12's packages of the libraries the player links, the GL loaders SDL and libepoxy open
# at run time (libegl1, libgl1: nothing links them, so nothing else pulls them in), the drivers it draws with where
# there is no graphics card, and the font its text is set in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quarro developers <quarro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game: steer, gear up, beat the enemies below your level")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quarro)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libepoxy0, libbullet3.24, librecast1, libstb0, libegl1, libgl1, libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core")
include(CPack)
