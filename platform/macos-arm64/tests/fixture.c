/* The library of platform/macos-arm64/check-dylib's own tests: it calls puts, which the
 * libSystem stub does not list (linked with the lookup left to the loader);
 * the tests build it with further faults. */
int puts(const char *text);

#ifdef QUILLMERE_FIXTURE_WEAK
/* A weak definition: the loader binds the library's own call of it. */
__attribute__((weak)) int quillmere_fixture_text(void) { return 0; }
#else
int quillmere_fixture_text(void) { return 0; }
#endif

int quillmere_fixture(void) { return puts("fixture") + quillmere_fixture_text(); }
