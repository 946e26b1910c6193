/* The library of platform/macos-arm64/check-dylib's own tests: it calls puts, which the
 * libSystem stub does not list (linked with the lookup left to the loader);
 * the tests build it with further faults. */
int puts(const char *text);

int quillmere_fixture(void) { return puts("fixture"); }
