# The browser build's dependencies: the same libraries as the desktop's, compiled to WebAssembly
# with the game. Header-only ones come from the Debian packages scripts/setup installs; Bullet
# and SQLite from the source trees scripts/web-sources unpacks (their Debian versions).
set(BALLROUTE_WEB_SOURCES "${CMAKE_BINARY_DIR}/sources" CACHE PATH "Where scripts/web-sources unpacked Bullet and SQLite")
if(NOT EXISTS "${BALLROUTE_WEB_SOURCES}/bullet/src/btBulletDynamicsCommon.h"
   OR NOT EXISTS "${BALLROUTE_WEB_SOURCES}/sqlite/sqlite3.c")
  message(FATAL_ERROR "no Bullet or SQLite sources in ${BALLROUTE_WEB_SOURCES}: run scripts/web-sources there first")
endif()

# The game throws and catches (bad content is an error, not a crash): wasm must unwind.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What this libc++ lacks of C++20, for the C++ files only.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/libcxx_compat.h>")

# The host's /usr/include holds the native C library too, so only these folders are linked in.
set(web_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(MAKE_DIRECTORY "${web_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")

# Debian's libstb exports the implementation; here it is compiled once.
file(WRITE "${CMAKE_BINARY_DIR}/stb_implementation.c"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(web_stb STATIC "${CMAKE_BINARY_DIR}/stb_implementation.c")
target_include_directories(web_stb SYSTEM PUBLIC "${web_headers}")
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)

# Bullet: the three libraries the engine links, in single precision as Debian builds them.
set(bullet_src "${BALLROUTE_WEB_SOURCES}/bullet/src")
file(GLOB_RECURSE bullet_sources CONFIGURE_DEPENDS
  "${bullet_src}/LinearMath/*.cpp" "${bullet_src}/BulletCollision/*.cpp" "${bullet_src}/BulletDynamics/*.cpp")
add_library(web_bullet STATIC ${bullet_sources})
target_include_directories(web_bullet SYSTEM PUBLIC "${bullet_src}")
target_compile_options(web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE web_bullet)

# SQLite: one connection on one thread, files in the browser's memory file system.
add_library(web_sqlite STATIC "${BALLROUTE_WEB_SOURCES}/sqlite/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${BALLROUTE_WEB_SOURCES}/sqlite")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE web_sqlite)

# WebGL 2 is OpenGL ES 3.0; emscripten brings the headers.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# No SDL in the browser: the files that use it are left out (src/platform/web says which).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
