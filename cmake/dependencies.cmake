# Every third-party dependency, all from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(FERRULE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FERRULE_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(nlohmann_json 3 REQUIRED)
find_package(Protobuf REQUIRED)

# LuaJIT, linked statically so that lua-cjson's static archive binds to the same runtime.
pkg_check_modules(LUAJIT REQUIRED luajit)
find_library(LUAJIT_STATIC NAMES libluajit-5.1.a REQUIRED)
add_library(ferrule_luajit INTERFACE)
target_include_directories(ferrule_luajit INTERFACE ${LUAJIT_INCLUDE_DIRS})
target_link_libraries(ferrule_luajit INTERFACE ${LUAJIT_STATIC} ${CMAKE_DL_LIBS} m)

# lua-cjson's Lua 5.1 build; its header is found beside the Lua 5.1 headers.
find_library(LUA_CJSON_STATIC NAMES liblua5.1-cjson.a REQUIRED)
add_library(ferrule_cjson INTERFACE)
target_link_libraries(ferrule_cjson INTERFACE ${LUA_CJSON_STATIC} ferrule_luajit)

# Web requests over libcurl's multi interface (OpenSSL build: verifies peers), gzip via zlib.
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
# cpp-httplib (header-only) serves the tests' loopback HTTP servers.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)

# PNG textures for the asset layer.
find_package(PNG REQUIRED)
# JPEG pictures fetched by URL (avatars, picture servers), through libjpeg-turbo.
find_package(JPEG REQUIRED)

# 7z and zip archives (installer parts and patches), read from memory and unpacked to disk.
find_package(LibArchive 3.6 REQUIRED)

# Ogg Vorbis sound clips, decoded from memory; libogg checks the page structure, vorbisenc
# makes the tests' clips.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
if(FERRULE_TESTS)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis)
endif()

# OpenGL ES 3.0 through EGL (Mesa: the surfaceless platform, llvmpipe without a GPU).
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
