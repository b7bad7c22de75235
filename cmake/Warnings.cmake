# Project-wide compile settings: strict warnings, optional sanitizers.
add_compile_options(-Wall -Wextra)
if(BALLROUTE_WERROR)
  add_compile_options(-Werror)
endif()
# glm: zero-initialise vectors and quaternions, radians everywhere.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

if(BALLROUTE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
