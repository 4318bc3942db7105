# Every outside library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Window shapes and stacking that SDL does not offer (the video layer's X11 part).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# The notification-area icon on the session bus (GDBus).
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# The script debugger's protocol messages (JSON).
find_package(nlohmann_json 3.10 REQUIRED)

if(KAVORI_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KAVORI_BENCH)
  find_package(benchmark REQUIRED)
endif()
