# Writes the headers that grammar sources include as <tree_sitter/...> into
# the build tree, derived from the runtime's own sources:
#   parser.h  unchanged;
#   array.h   with its assertions on <assert.h> instead of the runtime's
#             private ts_assert.h;
#   alloc.h   mapping ts_malloc & co. to the C heap, so that a grammar library
#             never refers to the runtime's allocator variables (they live in
#             the host's copy of the runtime, not in the library).
#
# Usage: quillmere_write_grammar_headers(<runtime lib/src dir> <output include dir>)

function(quillmere_write_grammar_headers runtime_src out_dir)
  set(dest "${out_dir}/tree_sitter")
  file(MAKE_DIRECTORY "${dest}")
  foreach(h parser.h array.h alloc.h)
    if(NOT EXISTS "${runtime_src}/${h}")
      message(FATAL_ERROR "Runtime header ${runtime_src}/${h} not found; run the set-up (npm ci --ignore-scripts) first.")
    endif()
  endforeach()

  configure_file("${runtime_src}/parser.h" "${dest}/parser.h" COPYONLY)

  file(READ "${runtime_src}/array.h" array_h)
  string(REPLACE "#include \"./ts_assert.h\"\n" "" array_h "${array_h}")
  string(REPLACE "#include <stdbool.h>" "#include <assert.h>\n#include <stdbool.h>" array_h "${array_h}")
  string(REPLACE "ts_assert(" "assert(" array_h "${array_h}")
  file(CONFIGURE OUTPUT "${dest}/array.h" CONTENT "${array_h}" @ONLY)

  file(CONFIGURE OUTPUT "${dest}/alloc.h" CONTENT [=[
#ifndef TREE_SITTER_ALLOC_H_
#define TREE_SITTER_ALLOC_H_

#ifdef __cplusplus
extern "C" {
#endif

#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>

// Allow clients to override allocation functions
#ifdef TREE_SITTER_REUSE_ALLOCATOR

extern void *(*ts_current_malloc)(size_t size);
extern void *(*ts_current_calloc)(size_t count, size_t size);
extern void *(*ts_current_realloc)(void *ptr, size_t size);
extern void (*ts_current_free)(void *ptr);

#ifndef ts_malloc
#define ts_malloc  ts_current_malloc
#endif
#ifndef ts_calloc
#define ts_calloc  ts_current_calloc
#endif
#ifndef ts_realloc
#define ts_realloc ts_current_realloc
#endif
#ifndef ts_free
#define ts_free    ts_current_free
#endif

#else

#ifndef ts_malloc
#define ts_malloc  malloc
#endif
#ifndef ts_calloc
#define ts_calloc  calloc
#endif
#ifndef ts_realloc
#define ts_realloc realloc
#endif
#ifndef ts_free
#define ts_free    free
#endif

#endif

#ifdef __cplusplus
}
#endif

#endif // TREE_SITTER_ALLOC_H_
]=] @ONLY)
endfunction()
