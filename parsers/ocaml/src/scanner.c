// External scanner of the OCaml implementation grammar.
#define OCAML_SCANNER_FUNCTION(name) tree_sitter_ocaml_external_scanner_##name
#include "ocaml_scanner.h"
