# Precompiled headers: the standard and glm headers that nearly every translation unit includes
# (and GoogleTest in the tests) parsed once instead of once per file. nlohmann/json stays out:
# only the content loader and the driver need it, and a bigger header makes every file that
# loads it slower. With three headers shared by all targets a clean build takes about a third
# less time than without any, on two cores as on fifteen; one header per target cost more than
# it saved on a big machine.
option(BALLROUTE_PCH "Precompile the common standard, glm and GoogleTest headers" ON)

set(BALLROUTE_COMMON_HEADERS
  <functional> <memory> <string> <string_view> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(ballroute_precompile target)
  if(BALLROUTE_PCH)
    target_precompile_headers(${target} PRIVATE ${BALLROUTE_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()

# `target` uses the precompiled header of `from` instead of making its own, which costs as much
# as a few ordinary files. GCC takes a header only where every macro it was made with is defined
# the same way (-Winvalid-pch makes a mismatch an error), so `from` may define no macro that
# `target` lacks: the platform library's SDL flags define _XOPEN_SOURCE, so most targets share
# the game library's header.
function(ballroute_reuse_precompiled target from)
  if(BALLROUTE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
