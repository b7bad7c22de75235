# Precompiled headers: the heavy third-party headers that most translation units include
# (glm, nlohmann/json, GoogleTest) are parsed once per target instead of once per file. This
# more than halves the build on a small CI machine.
set(BALLROUTE_COMMON_HEADERS
  <functional> <memory> <string> <string_view> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

function(ballroute_precompile target)
  target_precompile_headers(${target} PRIVATE ${BALLROUTE_COMMON_HEADERS} ${ARGN})
endfunction()
