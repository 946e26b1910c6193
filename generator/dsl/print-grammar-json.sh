#!/bin/sh
# Prints the compact grammar JSON of a grammar.js, the way the generator
# obtains it: the DSL prelude is fed to node on stdin and the grammar path is
# passed in TREE_SITTER_GRAMMAR_PATH. Usage: print-grammar-json.sh path/to/grammar.js
set -e
if [ $# -ne 1 ]; then
  echo "usage: $0 path/to/grammar.js" >&2
  exit 2
fi
dsl_dir=$(cd "$(dirname "$0")" && pwd)
grammar=$(realpath "$1")
{
  echo 'globalThis.TREE_SITTER_CLI_VERSION_MAJOR = 0;'
  echo 'globalThis.TREE_SITTER_CLI_VERSION_MINOR = 25;'
  echo 'globalThis.TREE_SITTER_CLI_VERSION_PATCH = 10;'
  cat "$dsl_dir/dsl.js"
} | TREE_SITTER_GRAMMAR_PATH="$grammar" "${QM_JS_RUNTIME:-node}" --input-type=module -
echo
