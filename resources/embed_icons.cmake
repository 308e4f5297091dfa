# Writes the numbered pictures as two tables of raw string literals, each row
# the picture's number and its SVG text, ascending by number:
#   kToolPictures  from icons/<n>.svg, the pictures the bar tools name;
#   kBitmaps       from bitmaps/<n>.svg, the program's other bitmaps.
# The configure step lists the files (TOOL_PICTURES and BITMAPS, numbers
# separated by "|"), so the command line changes when a file comes or goes
# and the build writes the tables again. A file is named by its number alone.
function(zarn_picture_rows dir numbers out_rows out_count)
  string(REPLACE "|" ";" _numbers "${numbers}")
  foreach(_n IN LISTS _numbers)
    if(NOT _n MATCHES "^(0|[1-9][0-9]*)$" OR _n GREATER 2147483647)
      message(FATAL_ERROR "${dir}/${_n}.svg: a picture's file is named by its number (decimal, no leading zero)")
    endif()
  endforeach()
  list(SORT _numbers COMPARE NATURAL)
  set(_rows "")
  set(_count 0)
  foreach(_n IN LISTS _numbers)
    file(READ "${dir}/${_n}.svg" _svg)
    string(FIND "${_svg}" ")zarnicon\"" _clash)
    if(NOT _clash EQUAL -1)
      message(FATAL_ERROR "${dir}/${_n}.svg contains the literal's closing delimiter")
    endif()
    string(APPEND _rows "  {${_n}, R\"zarnicon(${_svg})zarnicon\"},\n")
    math(EXPR _count "${_count} + 1")
  endforeach()
  set(${out_rows} "${_rows}" PARENT_SCOPE)
  set(${out_count} ${_count} PARENT_SCOPE)
endfunction()

zarn_picture_rows("${ICON_DIR}" "${TOOL_PICTURES}" _tool_rows _tool_count)
zarn_picture_rows("${BITMAP_DIR}" "${BITMAPS}" _bitmap_rows _bitmap_count)
file(WRITE "${OUTPUT}.tmp"
"// Generated from resources/icons/*.svg and resources/bitmaps/*.svg; do not edit.\n"
"#include <cstdint>\n"
"struct EmbeddedPicture { int32_t number; const char* svg; };\n"
"extern const EmbeddedPicture kToolPictures[];\n"
"extern const int kToolPictureCount;\n"
"extern const EmbeddedPicture kBitmaps[];\n"
"extern const int kBitmapCount;\n"
"const EmbeddedPicture kToolPictures[] = {\n${_tool_rows}  {0, nullptr}};\n"
"const int kToolPictureCount = ${_tool_count};\n"
"const EmbeddedPicture kBitmaps[] = {\n${_bitmap_rows}  {0, nullptr}};\n"
"const int kBitmapCount = ${_bitmap_count};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
