#include <cstdio>
#include "pipeline.h"
int main(int, char**) {
  std::fprintf(stderr, "quillmere-generate: not implemented yet\n");
  return 1;
}
