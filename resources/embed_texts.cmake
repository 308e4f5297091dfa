# Writes the resource text table as one raw string literal of "number, tab,
# text" lines; the program parses it once at the first lookup. The name column
# of texts.tsv is for the code (text_ids.cmake) and is left out here.
file(READ "${INPUT}" _content)
string(FIND "${_content}" ")zarntexts\"" _clash)
if(NOT _clash EQUAL -1)
  message(FATAL_ERROR "texts.tsv contains the literal's closing delimiter")
endif()
string(REGEX MATCH "^[0-9]+\t[^\t\n]*\t" _first "${_content}")
if(_first STREQUAL "")
  message(FATAL_ERROR "texts.tsv: the first line is not number, tab, name, tab, text")
endif()
string(REGEX REPLACE "(^|\n)([0-9]+)\t[^\t\n]*\t" "\\1\\2\t" _content "${_content}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from resources/texts.tsv; do not edit.\n"
"extern const char kResourceTextTable[];\n"
"const char kResourceTextTable[] = R\"zarntexts(${_content})zarntexts\";\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
