/*
 * The harness as a host that carries another object's definitions of a
 * library's exported data: before main, it loads the shared object that
 * QUILLMERE_FOREIGN_DATA names with RTLD_GLOBAL, as a host loads a library
 * that its plugins may use, so that the object's definitions come before
 * those of any library loaded later in the process's lookup order. For the
 * <lang>-own-data tests, the object defines the library's exported data
 * names with the same sizes and zero bytes (cmake/foreign_data.cmake); a
 * library that reads its own tables gives the trees of its corpus all the
 * same.
 */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void load_foreign_data(void) {
  const char *path = getenv("QUILLMERE_FOREIGN_DATA");
  if (!path || !*path) {
    fprintf(stderr, "QUILLMERE_FOREIGN_DATA names no object to load first\n");
    _exit(2);
  }
  if (!dlopen(path, RTLD_NOW | RTLD_GLOBAL)) {
    fprintf(stderr, "cannot load %s first: %s\n", path, dlerror());
    _exit(2);
  }
}
