# Discovery of the grammars under parsers/ and the build of one shared library
# per language.
#
# A grammar is a parsers/<dir>/grammar.js. Its record (parsers/<dir>/record)
# holds the facts the build needs besides the tables' figures: the language
# identifier (`language_name`, where given; otherwise the directory name),
# the ABI version, extra exports, `utf8proc = none` for a scanner library
# that carries no utf8proc, and `windows_scanner_fuzz = yes` for a scanner
# fuzzed in the Windows build too (one whose state or character handling
# differs there, a 16-bit wchar_t, or whose state is large).

include(BuildOrder)

# Reads a record into <prefix>_ABI (15 when absent), <prefix>_EXTRA_EXPORTS,
# <prefix>_LANGUAGE (empty when absent), <prefix>_UTF8PROC (FALSE with
# `utf8proc = none`), <prefix>_WINDOWS_SCANNER_FUZZ (TRUE or FALSE) and
# <prefix>_STATES, <prefix>_LARGE, <prefix>_SYMBOLS (0 when absent). The
# harness checks the rest of the file.
function(quillmere_read_record file prefix)
  set(abi 15)
  set(extra "")
  set(language "")
  set(utf8proc TRUE)
  set(windows_fuzz FALSE)
  set(states 0)
  set(large 0)
  set(symbols 0)
  if(EXISTS "${file}")
    # One list element per line. Brackets, semicolons and backslashes occur
    # in comments only (a value is a name or a number), where an unbalanced
    # "[" would join the lines after it into one element: they go first,
    # with the carriage returns of CR LF line ends.
    file(READ "${file}" text)
    string(REGEX REPLACE "[][;\\\r]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "#.*$" "" line "${line}")
      if(line MATCHES "^[ \t]*abi_version[ \t]*=[ \t]*([0-9]+)[ \t]*$")
        set(abi "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^[ \t]*extra_exports[ \t]*=(.*)$")
        string(STRIP "${CMAKE_MATCH_1}" names)
        string(REGEX REPLACE "[ \t]+" ";" names "${names}")
        list(APPEND extra ${names})
      elseif(line MATCHES "^[ \t]*language_name[ \t]*=[ \t]*([A-Za-z0-9_]+)[ \t]*$")
        set(language "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^[ \t]*utf8proc[ \t]*=[ \t]*none[ \t]*$")
        set(utf8proc FALSE)
      elseif(line MATCHES "^[ \t]*windows_scanner_fuzz[ \t]*=[ \t]*yes[ \t]*$")
        set(windows_fuzz TRUE)
      elseif(line MATCHES "^[ \t]*state_count[ \t]*=[ \t]*([0-9]+)")
        set(states "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^[ \t]*large_state_count[ \t]*=[ \t]*([0-9]+)")
        set(large "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^[ \t]*symbol_count[ \t]*=[ \t]*([0-9]+)")
        set(symbols "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  set(${prefix}_ABI "${abi}" PARENT_SCOPE)
  set(${prefix}_EXTRA_EXPORTS "${extra}" PARENT_SCOPE)
  set(${prefix}_LANGUAGE "${language}" PARENT_SCOPE)
  set(${prefix}_UTF8PROC ${utf8proc} PARENT_SCOPE)
  set(${prefix}_WINDOWS_SCANNER_FUZZ ${windows_fuzz} PARENT_SCOPE)
  set(${prefix}_STATES "${states}" PARENT_SCOPE)
  set(${prefix}_LARGE "${large}" PARENT_SCOPE)
  set(${prefix}_SYMBOLS "${symbols}" PARENT_SCOPE)
endfunction()

# Resolves a relative module path the way require() does for files.
function(_quillmere_resolve_module from_dir spec out)
  get_filename_component(base "${spec}" ABSOLUTE BASE_DIR "${from_dir}")
  foreach(candidate "${base}" "${base}.js" "${base}.cjs" "${base}.mjs" "${base}.json" "${base}/index.js")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Every file grammar.js may read: the *.js / *.json files of its own directory
# tree (tests and node_modules aside) and, followed transitively, the files
# its scripts require() or import by relative path, wherever they are.
function(quillmere_grammar_inputs grammar_js out)
  get_filename_component(gdir "${grammar_js}" DIRECTORY)
  file(GLOB_RECURSE own LIST_DIRECTORIES false "${gdir}/*.js" "${gdir}/*.cjs" "${gdir}/*.mjs" "${gdir}/*.json")
  list(FILTER own EXCLUDE REGEX "/(test|tests|node_modules)/")
  set(result ${own})
  set(queue ${own})
  set(seen ${own})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT current MATCHES "\\.[cm]?js$")
      continue()
    endif()
    file(READ "${current}" text)
    string(REGEX MATCHALL "(require[ \t]*\\([ \t]*|from[ \t]+|import[ \t]+)['\"]\\.\\.?/[^'\"]*['\"]" refs "${text}")
    get_filename_component(cdir "${current}" DIRECTORY)
    foreach(ref IN LISTS refs)
      string(REGEX REPLACE "^.*['\"](\\.[^'\"]*)['\"]$" "\\1" spec "${ref}")
      _quillmere_resolve_module("${cdir}" "${spec}" file)
      if(file AND NOT file IN_LIST seen)
        list(APPEND seen "${file}")
        list(APPEND result "${file}")
        list(APPEND queue "${file}")
      endif()
    endforeach()
  endwhile()
  # The grammar's version may come from a tree-sitter.json above its directory.
  get_filename_component(parent "${gdir}" DIRECTORY)
  while(parent MATCHES "^${CMAKE_SOURCE_DIR}")
    if(EXISTS "${parent}/tree-sitter.json")
      list(APPEND result "${parent}/tree-sitter.json")
    endif()
    if(parent STREQUAL CMAKE_SOURCE_DIR)
      break()
    endif()
    get_filename_component(parent "${parent}" DIRECTORY)
  endwhile()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Lists the grammars as "lang|dir" pairs into <out>.
function(quillmere_discover_grammars out)
  file(GLOB grammar_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/parsers/*/grammar.js")
  set(pairs "")
  foreach(g IN LISTS grammar_files)
    get_filename_component(gdir "${g}" DIRECTORY)
    get_filename_component(dir "${gdir}" NAME)
    quillmere_read_record("${gdir}/record" rec)
    set(lang "${rec_LANGUAGE}")
    if(NOT lang)
      set(lang "${dir}")
    endif()
    list(APPEND pairs "${lang}|${dir}")
  endforeach()
  quillmere_order_largest_first(pairs)
  set(${out} ${pairs} PARENT_SCOPE)
endfunction()

# Target and file name of a language's library: c_sharp -> c-sharp-grammar.
function(quillmere_grammar_target lang out)
  string(TOLOWER "${lang}" t)
  string(REPLACE "_" "-" t "${t}")
  set(${out} "${t}-grammar" PARENT_SCOPE)
endfunction()

function(quillmere_add_grammar lang dir)
  set(src_dir "${CMAKE_SOURCE_DIR}/parsers/${dir}")
  set(grammar_js "${src_dir}/grammar.js")
  set(gen_dir "${CMAKE_BINARY_DIR}/parsers/${lang}/src")
  quillmere_grammar_target("${lang}" target)

  # The record (ABI version, extra exports) and the grammar's imports are read
  # here, so editing them re-runs the configuration.
  quillmere_read_record("${src_dir}/record" rec)
  quillmere_grammar_inputs("${grammar_js}" inputs)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${grammar_js}" ${inputs})
  if(EXISTS "${src_dir}/record")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src_dir}/record")
  endif()

  set(parser "${gen_dir}/parser.c")
  if(QUILLMERE_PARSERS_FROM)
    # The parser another build for the same platform generated and compiled
    # (a sanitized build beside the default one, an Arm build with a signed
    # char beside the plain one): its object is linked as it is, so this
    # build neither runs the generator nor compiles the largest sources
    # again. parser.c is tables and generated lexer code, which compares
    # characters as int values only; the scanners, the hand-written code,
    # are compiled here with this build's options.
    set(object_dir "${QUILLMERE_PARSERS_FROM}/CMakeFiles/${target}.dir")
    if(CMAKE_CROSSCOMPILING)
      # A cross build compiles the parser.c of the native build: CMake names
      # its object by the file's path relative to the source tree when it
      # lies there (build/ of a clone), by its full path otherwise.
      set(source "${QUILLMERE_PARSER_SOURCES_FROM}/parsers/${lang}/src/parser.c")
      file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
      if(relative MATCHES "^\\.\\./" OR IS_ABSOLUTE "${relative}")
        string(REGEX REPLACE "^/" "" relative "${source}")
      endif()
      set(parser "${object_dir}/${relative}.o")
    else()
      set(parser "${object_dir}/parsers/${lang}/src/parser.c.o")
    endif()
  elseif(CMAKE_CROSSCOMPILING)
    # The parser.c that the native build generated, compiled here.
    set(parser "${QUILLMERE_PARSER_SOURCES_FROM}/parsers/${lang}/src/parser.c")
  else()
    # An extra export that names a generated character-set table is rendered
    # visible.
    set(table_exports "")
    foreach(name IN LISTS rec_EXTRA_EXPORTS)
      if(name MATCHES "_character_set_[0-9]+$")
        list(APPEND table_exports --export-table "${name}")
      endif()
    endforeach()
    add_custom_command(
      OUTPUT "${gen_dir}/parser.c"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${gen_dir}"
      COMMAND $<TARGET_FILE:quillmere-generate> "${grammar_js}" --abi ${rec_ABI} ${table_exports} -o "${gen_dir}"
      DEPENDS "${grammar_js}" ${inputs} quillmere-generate
      WORKING_DIRECTORY "${src_dir}"
      COMMENT "Generating the ${lang} parser"
      VERBATIM)
  endif()

  quillmere_grammar_library("${lang}" "${target}" "${src_dir}" "${parser}" "${CMAKE_BINARY_DIR}/lib")
endfunction()

# The shared object of one language from its parser.c (or its object) and the scanner sources
# in <src_dir>/src, and its tests (exports, record, corpus). Further arguments
# replace the tests' labels (default: grammar;<lang>).
function(quillmere_grammar_library lang target src_dir parser_c output_dir)
  get_filename_component(gen_dir "${parser_c}" DIRECTORY)
  quillmere_read_record("${src_dir}/record" rec)
  file(GLOB scanner_sources CONFIGURE_DEPENDS "${src_dir}/src/*.c" "${src_dir}/src/*.cc" "${src_dir}/src/*.cpp")
  # A parser.c checked in beside the scanner would be a stale copy: ours is generated.
  list(FILTER scanner_sources EXCLUDE REGEX "/parser\\.c$")
  set(has_scanner FALSE)
  if(scanner_sources)
    set(has_scanner TRUE)
  endif()

  add_library(${target} SHARED "${parser_c}" ${scanner_sources})
  if(NOT scanner_sources)
    # Nothing to compile when parser_c is an object.
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${lang}"
    LIBRARY_OUTPUT_DIRECTORY "${output_dir}"
    RUNTIME_OUTPUT_DIRECTORY "${output_dir}"
    ARCHIVE_OUTPUT_DIRECTORY "${output_dir}/import"
    C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF
    CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON)
  # parsers/ itself is on the path too, so a scanner includes code that
  # another grammar's library owns as "<dir>/src/<header>".
  target_include_directories(${target} PRIVATE
    "${gen_dir}" "${QUILLMERE_GRAMMAR_INCLUDE_DIR}" "${src_dir}/src" "${CMAKE_SOURCE_DIR}/parsers")
  if(IS_DIRECTORY "${src_dir}/common")
    target_include_directories(${target} PRIVATE "${src_dir}/common")
  endif()
  target_link_libraries(${target} PRIVATE qm_charclass qm_sanitize)
  # Scanners keep their assertions in every build; -O2 for all grammar code.
  # An assertion names its source as parsers/<dir>/src/..., wherever the
  # tree was built.
  target_compile_options(${target} PRIVATE -O2 -UNDEBUG "-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=")
  # The generated tables are static; only the entry (marked in parser.c) is
  # visible there. Scanner sources keep default visibility and the version
  # script below decides what the library exports.
  set_source_files_properties("${parser_c}"
    PROPERTIES COMPILE_OPTIONS "-fvisibility=hidden")
  if(APPLE AND parser_c MATCHES "\\.c$")
    # A parser whose lexer is large turns optimisation off itself (the
    # pragmas at its top), but clang's -O2 code generation still takes
    # minutes on such a lexer function (zsh: 5 minutes, 17 s at -O0): the
    # same code at -O0, the tables being data either way.
    file(READ "${parser_c}" parser_head LIMIT 2048)
    if(parser_head MATCHES "#pragma clang optimize off")
      set_source_files_properties("${parser_c}"
        PROPERTIES COMPILE_OPTIONS "-fvisibility=hidden;-O0")
    endif()
  endif()

  set(with_utf8proc FALSE)
  if(has_scanner AND rec_UTF8PROC)
    set(with_utf8proc TRUE)
  endif()
  if(WIN32)
    _quillmere_windows_library("${target}" ${has_scanner})
  elseif(APPLE)
    _quillmere_macos_library("${lang}" "${target}" ${has_scanner} ${with_utf8proc} "${rec_EXTRA_EXPORTS}")
  else()
    _quillmere_unix_exports("${lang}" "${target}" ${has_scanner} ${with_utf8proc} "${rec_EXTRA_EXPORTS}")
  endif()
  if(BUILD_TESTING)
    _quillmere_grammar_tests("${lang}" "${target}" "${src_dir}" ${has_scanner} ${with_utf8proc}
      ${rec_WINDOWS_SCANNER_FUZZ} "${rec_EXTRA_EXPORTS}" ${ARGN})
  endif()
endfunction()

# A DLL exports what is marked dllexport, and parser.c marks the entry alone:
# the scanner functions are reached through the record, and utf8proc comes
# from a static library with a section per function, so that only the
# functions a scanner calls stay. The compiler's support libraries are linked
# in too: a DLL needs nothing but the system's C runtime.
function(_quillmere_windows_library target has_scanner)
  target_link_options(${target} PRIVATE -static-libgcc -Wl,--gc-sections -Wl,--no-undefined)
  get_target_property(sources ${target} SOURCES)
  if(sources MATCHES "\\.(cc|cpp)(;|$)")
    target_link_options(${target} PRIVATE -static-libstdc++ -static)
  endif()
  if(has_scanner)
    target_link_libraries(${target} PRIVATE ${QUILLMERE_UTF8PROC_STATIC})
  endif()
endfunction()

# The names a library exports on macOS and Linux, into <out>: the entry,
# with a scanner its five functions and utf8proc's (as a pattern), and the
# record's extra_exports.
function(_quillmere_export_names out lang has_scanner with_utf8proc extra_exports)
  set(exports "tree_sitter_${lang}")
  if(has_scanner)
    foreach(fn create destroy scan serialize deserialize)
      list(APPEND exports "tree_sitter_${lang}_external_scanner_${fn}")
    endforeach()
  endif()
  if(with_utf8proc)
    list(APPEND exports "utf8proc_*")
  endif()
  list(APPEND exports ${extra_exports})
  set(${out} "${exports}" PARENT_SCOPE)
endfunction()

# A macOS dynamic library exports the same names as a shared object (the
# entry, with a scanner its five functions and utf8proc's, the record's
# extra_exports) and links against nothing but the libSystem stub; its
# install name is @rpath/<lang>.dylib, so a host finds it by its file name
# on its own search path.
function(_quillmere_macos_library lang target has_scanner with_utf8proc extra_exports)
  _quillmere_export_names(exports "${lang}" ${has_scanner} ${with_utf8proc} "${extra_exports}")
  if(with_utf8proc)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:qm_utf8proc>)
    target_include_directories(${target} PRIVATE "${QUILLMERE_UTF8PROC_SOURCE_DIR}")
    target_compile_definitions(${target} PRIVATE UTF8PROC_STATIC)
  elseif(has_scanner)
    target_include_directories(${target} PRIVATE "${QUILLMERE_UTF8PROC_SOURCE_DIR}")
    target_compile_definitions(${target} PRIVATE UTF8PROC_STATIC)
  endif()
  list(TRANSFORM exports PREPEND "_")
  list(JOIN exports "\n" export_lines)
  set(export_list "${CMAKE_BINARY_DIR}/exports/${lang}.exp")
  file(CONFIGURE OUTPUT "${export_list}" CONTENT "${export_lines}\n" @ONLY)
  target_link_options(${target} PRIVATE "LINKER:-exported_symbols_list,${export_list}")
  _quillmere_macos_stubs(stubs "${target}")
  target_link_libraries(${target} PRIVATE ${stubs})
  set_target_properties(${target} PROPERTIES SUFFIX ".dylib"
    INSTALL_NAME_DIR "@rpath" BUILD_WITH_INSTALL_NAME_DIR ON)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${export_list}" ${stubs})
endfunction()

# The stubs a macOS library links against: libSystem's, and with a C++
# scanner the C++ runtime's.
function(_quillmere_macos_stubs out target)
  set(stubs "${QUILLMERE_LIBSYSTEM_STUB}")
  get_target_property(sources ${target} SOURCES)
  if(sources MATCHES "\\.(cc|cpp)(;|$)")
    list(APPEND stubs "${QUILLMERE_LIBCXX_STUB}")
  endif()
  set(${out} "${stubs}" PARENT_SCOPE)
endfunction()

# A shared object's own uses of what it defines and exports, calls of its
# functions (utf8proc's, a scanner's helpers) and reads of its data (a table
# its record lists in extra_exports), are bound when it is linked, not by the
# loader: no definition of the same name that comes first in a process's
# lookup order (in the host program, in a library loaded before it with
# RTLD_GLOBAL) takes their place. -Bsymbolic-functions leaves the data to
# the loader; -Bsymbolic binds both but also marks the library DT_SYMBOLIC,
# which grows the dynamic section and moves the data placed before its end.
# A dynamic list binds every symbol it does not name as -Bsymbolic does,
# without the mark, and this one names none (cmake/local-binding.list): the
# dynamic symbols and their addresses are those of -Bsymbolic-functions,
# and so is the whole file of a library whose code reads none of its
# exported data.
set(_quillmere_local_binding_list "${CMAKE_CURRENT_LIST_DIR}/local-binding.list")
function(quillmere_bind_locally target)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${_quillmere_local_binding_list}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_quillmere_local_binding_list}")
endfunction()

# The version script of a shared object: the entry, with a scanner its five
# functions and utf8proc's, and the record's extra_exports; nothing else.
function(_quillmere_unix_exports lang target has_scanner with_utf8proc extra_exports)
  _quillmere_export_names(exports "${lang}" ${has_scanner} ${with_utf8proc} "${extra_exports}")
  list(JOIN exports ";\n    " export_lines)
  set(version_script "${CMAKE_BINARY_DIR}/exports/${lang}.map")
  file(CONFIGURE OUTPUT "${version_script}" CONTENT "{\n  global:\n    ${export_lines};\n  local:\n    *;\n};\n" @ONLY)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${version_script}" "LINKER:-z,defs")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${version_script}")
  quillmere_bind_locally(${target})
  if(with_utf8proc)
    # All of utf8proc, whether a scanner calls it or not (a cross build
    # compiles it here: the archive of its target).
    set(utf8proc_archive "${QUILLMERE_UTF8PROC_STATIC}")
    if(TARGET "${utf8proc_archive}")
      add_dependencies(${target} "${utf8proc_archive}")
      set(utf8proc_archive "$<TARGET_FILE:${utf8proc_archive}>")
    endif()
    target_link_libraries(${target} PRIVATE
      -Wl,--whole-archive "${utf8proc_archive}" -Wl,--no-whole-archive)
  elseif(has_scanner)
    target_link_libraries(${target} PRIVATE "${QUILLMERE_UTF8PROC_STATIC}")
  endif()
endfunction()

# <lang>-own-data, on Linux for a library whose record lists extra exports:
# the corpus in a host that has loaded another object's definitions of the
# library's exported data names first (quillmere-harness-foreign-data), of
# the same sizes and all zero; no tree may change. cmake/foreign_data.cmake
# builds that object from the library's dynamic symbols after each link, or
# none where the extra exports name no data; the test exists where the
# object does (CTest reads the file written here when it lists the tests).
set(_quillmere_foreign_data_script "${CMAKE_CURRENT_LIST_DIR}/foreign_data.cmake")
function(_quillmere_own_data_test lang target extra_exports harness_args labels)
  set(object "${CMAKE_BINARY_DIR}/foreign-data/${lang}.so")
  string(REPLACE ";" "," extra "${extra_exports}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/foreign-data"
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DCC=${CMAKE_C_COMPILER}" "-DLIBRARY=$<TARGET_FILE:${target}>"
      "-DEXTRA=${extra}" "-DOUTPUT=${object}" -P "${_quillmere_foreign_data_script}"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_quillmere_foreign_data_script}")
  set(command ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:quillmere-harness-foreign-data>" corpus ${harness_args})
  set(arguments "")
  foreach(argument IN LISTS command)
    string(APPEND arguments " [==[${argument}]==]")
  endforeach()
  set(test_file "${CMAKE_BINARY_DIR}/foreign-data/${lang}-test.cmake")
  file(GENERATE OUTPUT "${test_file}" CONTENT "if(EXISTS [==[${object}]==])
  add_test([==[${lang}-own-data]==]${arguments})
  set_tests_properties([==[${lang}-own-data]==] PROPERTIES LABELS [==[${labels}]==] TIMEOUT 120
    ENVIRONMENT [==[QUILLMERE_FOREIGN_DATA=${object}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${test_file}")
endfunction()

# The tests of one library: exports, record, corpus (with utf8proc, the
# corpus once more in a host with a wrong utf8proc of its own, not on
# Windows); with a scanner, fuzzing of the scanner; incremental fuzzing;
# hostile inputs; valid inputs at scale. Further arguments replace the
# labels (default: grammar;<lang>). A Windows build (run under wine) has the
# first three for every library, and fuzzes the scanners whose record asks
# for it (`windows_scanner_fuzz`), with a shorter budget; a Linux arm64
# build (run under qemu) fuzzes every scanner with that budget; neither
# fuzzes incremental parses nor runs the hostile or valid inputs at scale.
# A macOS build has static checks of the files alone.
function(_quillmere_grammar_tests lang target src_dir has_scanner with_utf8proc windows_fuzz extra_exports)
  set(harness_args --lib "$<TARGET_FILE:${target}>" --lang "${lang}" --dir "${src_dir}")
  if(NOT with_utf8proc)
    list(APPEND harness_args --no-utf8proc)
  endif()
  if(APPLE)
    # Nothing of a macOS build runs here: the build machine's harness checks
    # the exports (read with llvm-nm, without Mach-O's leading underscore),
    # and platform/macos-arm64/check-dylib the file's kind, architecture,
    # install name and imports.
    set(scanner no)
    if(has_scanner)
      set(scanner yes)
    endif()
    add_test(NAME ${lang}-exports COMMAND "${QUILLMERE_HOST_HARNESS}" exports ${harness_args}
      --nm "${CMAKE_SOURCE_DIR}/platform/macos-arm64/nm-exports" --scanner ${scanner})
    _quillmere_macos_stubs(stubs "${target}")
    add_test(NAME ${lang}-dylib COMMAND "${CMAKE_SOURCE_DIR}/platform/macos-arm64/check-dylib"
      "$<TARGET_FILE:${target}>" ${stubs})
    set(labels grammar ${lang})
    if(ARGN)
      set(labels ${ARGN})
    endif()
    set_tests_properties(${lang}-exports ${lang}-dylib PROPERTIES LABELS "${labels}" TIMEOUT 600)
    return()
  endif()
  add_test(NAME ${lang}-exports COMMAND quillmere-harness exports ${harness_args} --nm "${CMAKE_NM}")
  set(tests ${lang}-exports)
  if(EXISTS "${src_dir}/record")
    add_test(NAME ${lang}-record COMMAND quillmere-harness record ${harness_args})
    list(APPEND tests ${lang}-record)
  endif()
  if(IS_DIRECTORY "${src_dir}/test/corpus")
    add_test(NAME ${lang}-corpus COMMAND quillmere-harness corpus ${harness_args})
    list(APPEND tests ${lang}-corpus)
    if(with_utf8proc AND NOT WIN32)
      # The corpus again in a host that exports a wrong utf8proc of its own:
      # the scanner must call the library's copy (see the link options).
      add_test(NAME ${lang}-own-utf8proc COMMAND quillmere-harness-foreign-utf8proc corpus ${harness_args})
      list(APPEND tests ${lang}-own-utf8proc)
    endif()
  endif()
  if(has_scanner AND (NOT WIN32 OR windows_fuzz))
    # Random inputs and saved states through the scanner; a fixed seed, so
    # a run is reproducible. Longer when sanitized.
    set(iterations 2000)
    if(QUILLMERE_SANITIZE)
      set(iterations 5000)
    elseif(CMAKE_CROSSCOMPILING)
      set(iterations 500)
    endif()
    add_test(NAME ${lang}-scanner-fuzz COMMAND quillmere-harness fuzz-scanner ${harness_args}
      --iterations ${iterations})
    list(APPEND tests ${lang}-scanner-fuzz)
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    # Random edits and incremental reparses against fresh parses, every
    # parse bounded in time, memory and scanner reads; a fixed seed and
    # budget (about a second per library and pass, see the README).
    set(edit_iterations 200)
    if(QUILLMERE_SANITIZE)
      set(edit_iterations 40)
    endif()
    add_test(NAME ${lang}-incremental COMMAND quillmere-harness fuzz-incremental
      --lib "$<TARGET_FILE:${target}>" --lang "${lang}" --dir "${src_dir}" --iterations ${edit_iterations})
    list(APPEND tests ${lang}-incremental)
    # Unclosed openers, runs and nesting at two sizes: the input the lexer
    # and scanner read must grow linearly (a count, not a time).
    add_test(NAME ${lang}-hostile-input COMMAND quillmere-harness hostile-input
      --lib "$<TARGET_FILE:${target}>" --lang "${lang}" --dir "${src_dir}")
    list(APPEND tests ${lang}-hostile-input)
    # The library's own valid corpus inputs, joined and repeated to two
    # sizes: the parse work must grow linearly (counts, not a time).
    add_test(NAME ${lang}-valid-input COMMAND quillmere-harness valid-input
      --lib "$<TARGET_FILE:${target}>" --lang "${lang}" --dir "${src_dir}")
    list(APPEND tests ${lang}-valid-input)
  endif()
  set(labels grammar ${lang})
  if(ARGN)
    set(labels ${ARGN})
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${labels}" TIMEOUT 600)
  if(extra_exports AND IS_DIRECTORY "${src_dir}/test/corpus" AND NOT WIN32)
    _quillmere_own_data_test("${lang}" "${target}" "${extra_exports}" "${harness_args}" "${labels}")
  endif()
  if(TEST ${lang}-own-utf8proc)
    # A corpus takes a second or less, and under a wrong utf8proc a scanner
    # may loop for good (one that relies on the end of input, code point 0,
    # being a control character).
    set_tests_properties(${lang}-own-utf8proc PROPERTIES TIMEOUT 120)
  endif()
  if(WIN32)
    # wine prefers its own DLL of the same name where it has one (fusion.dll,
    # for one), even when given the path: the library's own file comes first.
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "WINEDLLOVERRIDES=${lang}=n")
  endif()
endfunction()
