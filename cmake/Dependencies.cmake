# Every outside library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

if(KAVORI_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KAVORI_BENCH)
  find_package(benchmark REQUIRED)
endif()
