/*
 * Instantiates the shared literal scanner for ron, leaving raw_string_needs_follower off.
 */
#include "rust_literal_scanner.h"

RUST_LITERAL_SCANNER(ron, false)
