# The project's real dependencies, all from Debian packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(date REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(ZXing REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
# Headers only: the media layer loads these libraries at run time on first use.
pkg_check_modules(AVDEVICE REQUIRED libavdevice)

if(COMPANION_TESTS)
  find_package(GTest REQUIRED)
endif()
if(COMPANION_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The loopback server of tests and benchmarks. Debian's cpp-httplib is a
# compiled library built with OpenSSL support, and its Request layout depends
# on that define, so users must see the same one.
if(COMPANION_TESTS OR COMPANION_BENCHMARKS)
  find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
  add_library(companion_httplib INTERFACE)
  target_include_directories(companion_httplib SYSTEM INTERFACE "${HTTPLIB_INCLUDE_DIR}")
  target_link_libraries(companion_httplib INTERFACE "${HTTPLIB_LIBRARY}" OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
  target_compile_definitions(companion_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
endif()

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(companion_stb INTERFACE)
target_include_directories(companion_stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}")
