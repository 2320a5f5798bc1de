# Two ways of building the whole tree with run-time checks, each meant for a
# build folder of its own (see "Fuzzing and sanitizers" in README.md):
#   VMP_FUZZ      clang with libFuzzer's coverage, AddressSanitizer and
#                 UndefinedBehaviorSanitizer: the fuzz harnesses (fuzz/).
#   VMP_SANITIZE  the same two sanitizers with g++ or clang, for the tests.
# Any finding stops the program (no recovery), so a test or a fuzz run
# cannot pass over it. float-cast-overflow is named because g++ leaves it
# out of "undefined".
option(VMP_FUZZ "Build the libFuzzer harnesses (needs clang)" OFF)
option(VMP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(VMP_SANITIZERS "address,undefined,float-cast-overflow")
if(VMP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VMP_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,${VMP_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VMP_SANITIZERS})
elseif(VMP_SANITIZE)
  add_compile_options(-fsanitize=${VMP_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VMP_SANITIZERS})
endif()
