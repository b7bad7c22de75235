# Project-wide compile settings: strict warnings, optional sanitizers.
add_compile_options(-Wall -Wextra)
if(BALLROUTE_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 reports std::string copies inlined from libstdc++ as out of bounds or overlapping when
# optimising (GCC bugs 105329, 105651); these three checks give only those false alarms here.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
endif()
# glm: zero-initialise vectors and quaternions, radians everywhere.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# -O2 rather than CMake's -O3 for Release: as fast here, and quicker to build.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# The sanitizer build's own type: light optimisation, line tables, assertions kept.
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1")
set(CMAKE_C_FLAGS_SANITIZE "-O1 -g1")

if(BALLROUTE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
