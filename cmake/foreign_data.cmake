# Another object's definitions of a library's exported data, for the
# <lang>-own-data test: the same names and sizes as in the library's dynamic
# symbol table, all bytes zero. Where the record's extra exports name no data
# symbol there is no such test, and no object (one left by an earlier build
# is removed).
#   cmake -DNM=<nm> -DCC=<C compiler> -DLIBRARY=<lib> -DEXTRA=<name>,<name>... -DOUTPUT=<object> -P foreign_data.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var NM CC LIBRARY OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "foreign_data.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${NM}" -D -S --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()

string(REPLACE "," ";" EXTRA "${EXTRA}")

# "<address> [<size>] <type> <name>[@<version>]"; the data types are those
# of initialised, read-only, uninitialised and small data, and weak and
# unique objects.
string(REPLACE "\n" ";" lines "${symbols}")
set(definitions "")
set(extra_data FALSE)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]+ +([0-9a-fA-F]+ +)?([BDGRSVu]) +([A-Za-z_][A-Za-z0-9_]*)(@.*)?$")
    continue()
  endif()
  string(STRIP "${CMAKE_MATCH_1}" size)
  set(type "${CMAKE_MATCH_2}")
  set(name "${CMAKE_MATCH_3}")
  if(size STREQUAL "")
    set(size 1)
  else()
    math(EXPR size "0x${size}")
  endif()
  set(qualifier "")
  if(type STREQUAL "R")
    set(qualifier "const ")
  endif()
  string(APPEND definitions "${qualifier}unsigned char ${name}[${size}] = {0};\n")
  if(name IN_LIST EXTRA)
    set(extra_data TRUE)
  endif()
endforeach()

if(NOT extra_data)
  file(REMOVE "${OUTPUT}" "${OUTPUT}.c")
  return()
endif()
file(WRITE "${OUTPUT}.c" "/* Generated from ${LIBRARY}'s dynamic symbols. */\n${definitions}")
execute_process(COMMAND "${CC}" -shared -fPIC -nostdlib -o "${OUTPUT}" "${OUTPUT}.c"
  ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "compiling ${OUTPUT}.c failed: ${errors}")
endif()
