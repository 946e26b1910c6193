# quillmere_read_record on a record whose comments hold what a CMake list
# would misread (an unbalanced "[", a ";") and CR LF line ends: every key
# is read.
#   cmake -DWORK_DIR=<dir> -P read_record.cmake
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/..")
include(Grammars)
set(record "${WORK_DIR}/read_record_test.record")
# The last lines end in CR LF.
file(WRITE "${record}"
  "abi_version = 14\n"
  "# a comment that opens [ and never closes it\; and a backslash \\ too\n"
  "language_name = my_lang\n"
  "extra_exports = my_lang_reset other_name\n"
  "windows_scanner_fuzz = yes\n"
  "state_count = 120\n"
  "large_state_count = 7 # [\r\n"
  "symbol_count = 44\r\n")
quillmere_read_record("${record}" rec)
foreach(check IN ITEMS "ABI|14" "LANGUAGE|my_lang" "EXTRA_EXPORTS|my_lang_reset;other_name"
                       "WINDOWS_SCANNER_FUZZ|TRUE" "STATES|120" "LARGE|7" "SYMBOLS|44")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 key)
  list(SUBLIST check 1 -1 want)
  if(NOT "${rec_${key}}" STREQUAL "${want}")
    message(FATAL_ERROR "read_record: ${key} is '${rec_${key}}', not '${want}'")
  endif()
endforeach()
message(STATUS "read_record: every key read")
