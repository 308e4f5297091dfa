# The generator of core/text/text_ids.h on small tables: the header it writes,
# a target's own header, the tables it refuses, and that a change of wording
# (or, for a target, a row its files do not name) leaves the header alone.
#   cmake -DGENERATOR=resources/text_ids.cmake -DWORK=<scratch folder> -P text_ids_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(_tsv "${WORK}/texts.tsv")
set(_header "${WORK}/text_ids.h")

function(generate content out_result out_error)
  file(WRITE "${_tsv}" "${content}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${_tsv} -DOUTPUT=${_header} -P "${GENERATOR}"
                  RESULT_VARIABLE _r ERROR_VARIABLE _e OUTPUT_QUIET)
  set(${out_result} "${_r}" PARENT_SCOPE)
  set(${out_error} "${_e}" PARENT_SCOPE)
endfunction()

# Named rows become constants, unnamed rows none; a text may hold ';' and '\n'.
generate("1\t\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler\n4110\tDrawingStoreFull\tvoll; ganz\\nvoll !!\n" _r _e)
if(NOT _r EQUAL 0)
  message(FATAL_ERROR "a good table was refused: ${_e}")
endif()
file(READ "${_header}" _h)
foreach(_want "inline constexpr int32_t kErrorTitle = 3009;" "inline constexpr int32_t kDrawingStoreFull = 4110;")
  string(FIND "${_h}" "${_want}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the header lacks '${_want}':\n${_h}")
  endif()
endforeach()
string(FIND "${_h}" "= 1;" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "an unnamed text got a constant:\n${_h}")
endif()

# Another wording keeps the header as it was (same time stamp); a new name does not.
file(TIMESTAMP "${_header}" _before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
generate("1\t\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler !\n4110\tDrawingStoreFull\tvoll\n" _r _e)
file(TIMESTAMP "${_header}" _after "%s")
if(NOT _r EQUAL 0 OR NOT _before STREQUAL _after)
  message(FATAL_ERROR "a change of wording rewrote the header (${_before} -> ${_after}) ${_e}")
endif()
generate("1\tMainMenu\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler !\n4110\tDrawingStoreFull\tvoll\n" _r _e)
file(TIMESTAMP "${_header}" _after "%s")
if(_before STREQUAL _after)
  message(FATAL_ERROR "a new name left the header as it was")
endif()

# One target's header: the names its sources use and those of the headers, no
# other; a new row, or a name only another target uses, leaves it as it was.
set(_own "${WORK}/own_text_ids.h")
file(WRITE "${WORK}/a.cpp" "x = LoadResText(texts::kErrorTitle);\n")
file(WRITE "${WORK}/sources.txt" "${WORK}/a.cpp\n${WORK}/missing.cpp\n")
file(WRITE "${WORK}/header_names.txt" "DrawingStoreFull\n")
function(generate_own content out_result)
  file(WRITE "${_tsv}" "${content}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${_tsv} -DOUTPUT=${_own} -DSOURCES=${WORK}/sources.txt
                          -DHEADER_NAMES=${WORK}/header_names.txt -DTARGET=zarn_a -P "${GENERATOR}"
                  RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
  set(${out_result} "${_r}" PARENT_SCOPE)
endfunction()
generate_own("1\tMainMenu\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler\n4110\tDrawingStoreFull\tvoll\n" _r)
file(READ "${_own}" _h)
foreach(_want "kErrorTitle = 3009;" "kDrawingStoreFull = 4110;" "zarn_a")
  string(FIND "${_h}" "${_want}" _at)
  if(NOT _r EQUAL 0 OR _at EQUAL -1)
    message(FATAL_ERROR "a target's header lacks '${_want}':\n${_h}")
  endif()
endforeach()
string(FIND "${_h}" "kMainMenu" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "a target's header holds a name none of its files uses:\n${_h}")
endif()
file(TIMESTAMP "${_own}" _before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
generate_own("1\tMainMenu\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler\n4110\tDrawingStoreFull\tvoll\n5000\tNewText\tneu\n" _r)
file(TIMESTAMP "${_own}" _after "%s")
if(NOT _r EQUAL 0 OR NOT _before STREQUAL _after)
  message(FATAL_ERROR "a new row no file uses rewrote a target's header")
endif()
file(APPEND "${WORK}/a.cpp" "y = texts::kNewText;\n")
generate_own("1\tMainMenu\tHaupt-Menü\n3009\tErrorTitle\t%1 Fehler\n4110\tDrawingStoreFull\tvoll\n5000\tNewText\tneu\n" _r)
file(READ "${_own}" _h)
string(FIND "${_h}" "kNewText = 5000;" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "a name a source begins to use did not come into its target's header:\n${_h}")
endif()

# Tables the generator refuses, with the reason it gives.
set(_bad
  "twice|3009\tErrorTitle\ta\n3010\tErrorTitle\tb\n|holds 'ErrorTitle' twice"
  "id twice|3009\tErrorTitle\ta\n3009\tOther\tb\n|holds '3009' twice"
  "lower case|3009\terrorTitle\ta\n|PascalCase"
  "blank|3009\tError Title\ta\n|PascalCase"
  "digit first|3009\t3dView\ta\n|PascalCase"
  "sign|3009\tError-Title\ta\n|PascalCase"
  "two columns|3009\t%1 Fehler\n|not number, tab, name, tab, text"
  "a tab in the text|3009\tErrorTitle\ta\tb\n|not number, tab, name, tab, text")
foreach(_case IN LISTS _bad)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _what)
  list(GET _parts 1 _table)
  list(GET _parts 2 _reason)
  string(REPLACE "\\t" "\t" _table "${_table}")
  string(REPLACE "\\n" "\n" _table "${_table}")
  generate("${_table}" _r _e)
  if(_r EQUAL 0)
    message(FATAL_ERROR "${_what}: the table was taken")
  endif()
  string(FIND "${_e}" "${_reason}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${_what}: refused for another reason: ${_e}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
