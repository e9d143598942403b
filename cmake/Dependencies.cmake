# Every dependency is a Debian package installed by scripts/bootstrap; nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet: the collision module only, single precision (the float64 pkg-config file is a different ABI).
add_library(quarro_bullet INTERFACE)
target_include_directories(quarro_bullet SYSTEM INTERFACE /usr/include/bullet)
target_link_libraries(quarro_bullet INTERFACE BulletCollision LinearMath)

# Recast/Detour ship no pkg-config file.
add_library(quarro_recast INTERFACE)
target_include_directories(quarro_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(quarro_recast INTERFACE Recast Detour)

# tweeny is header-only; we use its easing functions.
add_library(quarro_tweeny INTERFACE)
target_include_directories(quarro_tweeny SYSTEM INTERFACE /usr/include)
