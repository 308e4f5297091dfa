# Writes the resource text table as one raw string literal; the program parses it
# once at the first lookup.
file(READ "${INPUT}" _content)
string(FIND "${_content}" ")zarntexts\"" _clash)
if(NOT _clash EQUAL -1)
  message(FATAL_ERROR "texts.tsv contains the literal's closing delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
"// Generated from resources/texts.tsv; do not edit.\n"
"extern const char kResourceTextTable[];\n"
"const char kResourceTextTable[] = R\"zarntexts(${_content})zarntexts\";\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
