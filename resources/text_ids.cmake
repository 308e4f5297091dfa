# Writes the header of named text ids (core/text/text_ids.h) from the name column
# of resources/texts.tsv. The header is replaced only when a name or a number
# changes, so an edit of a text's wording rebuilds nothing but the text table.
#   cmake -DINPUT=texts.tsv -DOUTPUT=<header> [-DSOURCES=<file of paths>
#         -DHEADER_NAMES=<names file> -DTARGET=<name>] -P text_ids.cmake
# With SOURCES the header is one target's: only the names its sources use and
# those of HEADER_NAMES (the names any header uses, text_id_uses.cmake), so a
# new row, or a name that other targets begin to use, leaves it as it was.
if(DEFINED SOURCES)
  include("${CMAKE_CURRENT_LIST_DIR}/text_id_uses.cmake")
  zarn_text_names_used(_used "${SOURCES}")
  file(STRINGS "${HEADER_NAMES}" _header_names)
  foreach(_n IN LISTS _used _header_names)
    set(_used_${_n} TRUE)
  endforeach()
endif()
file(READ "${INPUT}" _content)
# Every line: number, tab, name (may be empty), tab, text (no tab in it).
string(REPLACE ";" "," _safe "${_content}")
string(REGEX MATCHALL "[^\n]+" _lines "${_safe}")
string(REGEX MATCHALL "(^|\n)[0-9]+\t[^\t\n]*\t[^\t\n]*" _rows "${_safe}")
list(LENGTH _lines _line_count)
list(LENGTH _rows _row_count)
string(REGEX MATCH "\t[^\t\n]*\t[^\t\n]*\t" _third_tab "${_safe}")
if(NOT _line_count EQUAL _row_count OR NOT _third_tab STREQUAL "")
  foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "^[0-9]+\t[^\t]*\t[^\t]*$")
      message(FATAL_ERROR "texts.tsv: a line that is not number, tab, name, tab, text: ${_line}")
    endif()
  endforeach()
endif()
string(REGEX MATCHALL "(^|\n)[0-9]+\t[^\t\n]*\t" _heads "${_content}")
set(_body "")
set(_names "")
set(_ids "")
foreach(_head IN LISTS _heads)
  string(REGEX MATCH "([0-9]+)\t([^\t\n]*)\t" _ "${_head}")
  set(_id "${CMAKE_MATCH_1}")
  set(_name "${CMAKE_MATCH_2}")
  list(APPEND _ids "${_id}")
  if(_name STREQUAL "")
    continue()
  endif()
  if(NOT _name MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "texts.tsv: text ${_id} has the name '${_name}'; a name is PascalCase letters and digits")
  endif()
  list(APPEND _names "${_name}")
  if(DEFINED SOURCES AND NOT _used_${_name})
    continue()
  endif()
  string(APPEND _body "inline constexpr int32_t k${_name} = ${_id};\n")
endforeach()
foreach(_what IN ITEMS names ids)
  set(_all ${_${_what}})
  set(_unique ${_all})
  list(REMOVE_DUPLICATES _unique)
  list(LENGTH _all _n)
  list(LENGTH _unique _u)
  if(NOT _n EQUAL _u)
    set(_seen "")
    foreach(_x IN LISTS _all)
      list(FIND _seen "${_x}" _at)
      if(_at GREATER -1)
        message(FATAL_ERROR "texts.tsv: the ${_what} column holds '${_x}' twice")
      endif()
      list(APPEND _seen "${_x}")
    endforeach()
  endif()
endforeach()
if(DEFINED SOURCES)
  set(_whose "// The ids of the resource texts that ${TARGET}'s sources and the headers\n// name, for LoadResText and the formatters (core/text/res_text.h).\n")
else()
  set(_whose "// The ids of the resource texts the code names, for LoadResText and the\n// formatters (core/text/res_text.h).\n")
endif()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the name column of resources/texts.tsv; do not edit.\n"
"${_whose}"
"#pragma once\n"
"#include <cstdint>\n\n"
"namespace texts {\n\n"
"${_body}\n"
"}  // namespace texts\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
