// External scanner of the OCaml interface grammar: the OCaml scanner under
// this library's names.
#define OCAML_SCANNER_FUNCTION(name) tree_sitter_ocaml_interface_external_scanner_##name
#include "ocaml/src/ocaml_scanner.h"
