# Writes the tool pictures (icons/*.svg) as one table of raw string literals,
# each under its file name without the extension.
file(GLOB _icons "${ICON_DIR}/*.svg")
list(SORT _icons)
set(_body "")
set(_rows "")
set(_count 0)
foreach(_icon IN LISTS _icons)
  get_filename_component(_name "${_icon}" NAME_WE)
  file(READ "${_icon}" _svg)
  string(FIND "${_svg}" ")zarnicon\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${_icon} contains the literal's closing delimiter")
  endif()
  string(APPEND _rows "  {\"${_name}\", R\"zarnicon(${_svg})zarnicon\"},\n")
  math(EXPR _count "${_count} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from resources/icons/*.svg; do not edit.\n"
"struct EmbeddedIcon { const char* name; const char* svg; };\n"
"extern const EmbeddedIcon kEmbeddedIcons[];\n"
"extern const int kEmbeddedIconCount;\n"
"const EmbeddedIcon kEmbeddedIcons[] = {\n${_rows}  {nullptr, nullptr}};\n"
"const int kEmbeddedIconCount = ${_count};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
