# Project-wide compile settings: strict warnings, optional sanitizers.
add_compile_options(-Wall -Wextra)
if(BALLROUTE_WERROR)
  add_compile_options(-Werror)
endif()
# glm: zero-initialise vectors and quaternions, radians everywhere.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# The sanitizer build's own type: light optimisation, line tables, assertions kept.
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the Sanitize build type")
set(CMAKE_C_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the Sanitize build type")

if(BALLROUTE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
