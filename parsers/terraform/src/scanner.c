// The HCL template scanner under the Terraform library's entry names.
#define HCL_SCANNER_LANGUAGE terraform
#include "hcl/src/scanner.c"
