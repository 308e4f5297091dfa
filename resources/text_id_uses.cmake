# The text names (texts::kName) that files name. Included, it gives
# zarn_text_names_used(); run alone, it writes the names the files of a list
# use, one a line and sorted (the names the headers use, which every target's
# text ids hold), replacing the file only when the names change:
#   cmake -DFILES=<file of paths, one a line> -DNAMES_OUTPUT=<names file> -P text_id_uses.cmake

# out: the names (without texts::k) the files of the list file name, each once.
function(zarn_text_names_used out list_file)
  file(STRINGS "${list_file}" _files)
  set(_names "")
  foreach(_f IN LISTS _files)
    if(EXISTS "${_f}")
      file(STRINGS "${_f}" _uses REGEX "texts::k[A-Za-z0-9_]")
      foreach(_line IN LISTS _uses)
        string(REGEX MATCHALL "texts::k[A-Za-z0-9_]+" _found "${_line}")
        list(APPEND _names ${_found})
      endforeach()
    endif()
  endforeach()
  list(TRANSFORM _names REPLACE "^texts::k" "")
  list(REMOVE_DUPLICATES _names)
  list(SORT _names)
  set(${out} "${_names}" PARENT_SCOPE)
endfunction()

if(DEFINED NAMES_OUTPUT)
  zarn_text_names_used(_names "${FILES}")
  string(JOIN "\n" _text ${_names})
  file(WRITE "${NAMES_OUTPUT}.tmp" "${_text}\n")
  file(COPY_FILE "${NAMES_OUTPUT}.tmp" "${NAMES_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${NAMES_OUTPUT}.tmp")
endif()
