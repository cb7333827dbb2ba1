# Sanitizer and fuzzing instrumentation applies to every target of the build, so that the
# libraries under test are checked as well as the code that drives them.
if(OSTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The runtimes' options, built into every program made after this point. The runtimes
  # only look their defaults up, so the linker is told to take them from the archive.
  add_library(ostrel_sanitizer_options STATIC tools/sanitizer/runtime_options.cpp)
  ostrel_warnings(ostrel_sanitizer_options)
  add_link_options(LINKER:--undefined=__asan_default_options,--undefined=__ubsan_default_options)
  link_libraries(ostrel_sanitizer_options)
endif()

if(OSTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OSTREL_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
