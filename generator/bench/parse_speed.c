/* Parses files with a grammar library and prints how fast:
 *
 *   parse_speed LIB LANG REPEAT LIST
 *
 * LIST names the input files, one per line. They are read into memory
 * first; then every file is parsed REPEAT times over, and the fastest round
 * is reported as "<files> <bytes> <seconds> <MB/s> <trees with errors>".
 * The time is the CPU time of the process, which other load on a shared
 * machine disturbs less than the elapsed time. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <tree_sitter/api.h>

struct input {
  char *text;
  uint32_t length;
};

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: parse_speed LIB LANG REPEAT LIST\n");
    return 2;
  }
  void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "parse_speed: %s\n", dlerror());
    return 1;
  }
  char entry_name[256];
  snprintf(entry_name, sizeof entry_name, "tree_sitter_%s", argv[2]);
  const TSLanguage *(*entry)(void) = (const TSLanguage *(*)(void))dlsym(lib, entry_name);
  if (!entry) {
    fprintf(stderr, "parse_speed: no %s in %s\n", entry_name, argv[1]);
    return 1;
  }
  const int repeat = atoi(argv[3]);

  FILE *list = fopen(argv[4], "r");
  if (!list) {
    perror(argv[4]);
    return 1;
  }
  struct input *inputs = NULL;
  size_t count = 0, capacity = 0;
  unsigned long long bytes = 0;
  char name[4096];
  while (fgets(name, sizeof name, list)) {
    name[strcspn(name, "\n")] = 0;
    FILE *f = fopen(name, "rb");
    if (!f) continue;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    if (size <= 0 || size > (1L << 30)) {
      fclose(f);
      continue;
    }
    if (count == capacity) {
      capacity = capacity ? 2 * capacity : 256;
      inputs = realloc(inputs, capacity * sizeof *inputs);
    }
    inputs[count].text = malloc((size_t)size);
    inputs[count].length = (uint32_t)fread(inputs[count].text, 1, (size_t)size, f);
    bytes += inputs[count].length;
    count++;
    fclose(f);
  }
  fclose(list);

  TSParser *parser = ts_parser_new();
  if (!ts_parser_set_language(parser, entry())) {
    fprintf(stderr, "parse_speed: the runtime rejects the language\n");
    return 1;
  }
  double best = 0;
  size_t errors = 0;
  for (int r = 0; r < repeat; r++) {
    errors = 0;
    const double start = now();
    for (size_t i = 0; i < count; i++) {
      TSTree *tree = ts_parser_parse_string(parser, NULL, inputs[i].text, inputs[i].length);
      if (ts_node_has_error(ts_tree_root_node(tree))) errors++;
      ts_tree_delete(tree);
    }
    const double seconds = now() - start;
    if (r == 0 || seconds < best) best = seconds;
  }
  printf("%zu %llu %.3f %.1f %zu\n", count, bytes, best, (double)bytes / 1e6 / best, errors);
  ts_parser_delete(parser);
  for (size_t i = 0; i < count; i++) free(inputs[i].text);
  free(inputs);
  return 0;
}
