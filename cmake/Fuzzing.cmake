# libFuzzer targets (tests/fuzz), built with clang: every library gets the fuzzer's coverage and the
# sanitizers, the targets link libFuzzer's main. Configure a build folder of its own with
# CC=clang-14 CXX=clang++-14 -DBALLROUTE_FUZZ=ON and build the target `fuzz_targets`.
option(BALLROUTE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(BALLROUTE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BALLROUTE_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
