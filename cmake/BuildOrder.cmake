# The order in which the grammars are added to the build: the largest
# generated parsers first, so that their generation and compilation (the
# longest steps of a full build, up to a minute each) start at once rather
# than trail at the end. Ninja starts ready steps in the order they are
# defined.
#
# The size of a parser.c is estimated from the counts in the grammar's
# record: about 5.5 MB per million cells of large states (large states x
# symbols) and 2.2 MB per thousand small states. A grammar without counts
# sorts last, in discovery order.

# Sorts a list of "lang|dir" pairs in place, largest estimated parser first.
function(quillmere_order_largest_first pairs_var)
  set(keyed "")
  set(position 0)
  foreach(pair IN LISTS ${pairs_var})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 1 dir)
    quillmere_read_record("${CMAKE_SOURCE_DIR}/parsers/${dir}/record" c)
    set(small 0)
    if(c_STATES GREATER c_LARGE)
      math(EXPR small "${c_STATES} - ${c_LARGE}")
    endif()
    # In kilobytes; ties keep their discovery order.
    math(EXPR kb "(${c_LARGE} * ${c_SYMBOLS} * 55 + ${small} * 22000) / 10000")
    math(EXPR inverse "9999999999 - ${kb}")
    string(LENGTH "${position}" digits)
    math(EXPR pad "6 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND keyed "${inverse}|${zeros}${position}|${pair}")
    math(EXPR position "${position} + 1")
  endforeach()
  list(SORT keyed)
  set(sorted "")
  foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[0-9]+\\|[0-9]+\\|" "" pair "${entry}")
    list(APPEND sorted "${pair}")
  endforeach()
  set(${pairs_var} "${sorted}" PARENT_SCOPE)
endfunction()
