# Builds with the compiler's run-time sanitizers (cache option QUILLMERE_SANITIZE,
# a -fsanitize= list such as address,undefined; empty, the default, builds
# without them).
#
# The instrumented code is what runs in the tests: the grammar libraries with
# their scanners, the parsing runtime, the harness and the test programs. The
# generator is not instrumented; it writes the same parser.c either way.
#
#   qm_sanitize                 link it (PRIVATE, or PUBLIC through the runtime)
#                               for the compile and link options
#   quillmere_sanitizer_host(t) an executable that loads instrumented code: its
#                               default sanitizer options (below)
#
# QUILLMERE_PARSERS_FROM=<default build dir> makes a sanitized build link the
# parser objects that build generated and compiled (the target `grammars`
# then needs no generator, and compiles only the scanners): .ci/run's
# sanitized pass, after the default build.
#
# The defaults of a host make a fault fail the process: UBSan stops at the
# first report (halt_on_error=1), ASan reports leaks at exit. ASAN_OPTIONS and
# UBSAN_OPTIONS in the environment still override them.

set(QUILLMERE_SANITIZE "" CACHE STRING
  "Build the grammar libraries, runtime and harness with -fsanitize=<list>, e.g. address,undefined (empty: no sanitizer)")

set(QUILLMERE_PARSERS_FROM "" CACHE PATH
  "Link each parser object that this build directory compiled instead of generating and compiling parser.c (empty: generate)")

add_library(qm_sanitize INTERFACE)
if(QUILLMERE_SANITIZE)
  # A CMake list works as well as a comma-separated one.
  string(REPLACE ";" "," QUILLMERE_SANITIZE_LIST "${QUILLMERE_SANITIZE}")
  message(STATUS "Sanitizers: ${QUILLMERE_SANITIZE_LIST}")
  # -O1 after the build type's flags and the grammars' -O2: sanitized code
  # at -O2/-O3 takes several times as long to compile and finds no more.
  target_compile_options(qm_sanitize INTERFACE
    "-fsanitize=${QUILLMERE_SANITIZE_LIST}" -fno-omit-frame-pointer -g -O1)
  target_link_options(qm_sanitize INTERFACE "-fsanitize=${QUILLMERE_SANITIZE_LIST}")
endif()

set(_quillmere_sanitizer_defaults "${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.c")

function(quillmere_sanitizer_host target)
  target_link_libraries(${target} PRIVATE qm_sanitize)
  if(QUILLMERE_SANITIZE)
    target_sources(${target} PRIVATE "${_quillmere_sanitizer_defaults}")
  endif()
endfunction()
