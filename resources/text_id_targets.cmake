# Text ids per target. Every target that compiles sources gets its own
# core/text/text_ids.h, ahead of the full one (zarn_resources) on its include
# path, holding only the names its own sources use and those any header uses
# (resources/text_ids.cmake with SOURCES). A new row of texts.tsv then rebuilds
# no object, and a name a source begins to use rebuilds the objects of that
# source's target alone (a name a header begins to use: every target's).
# Included by the top CMakeLists.txt; each folder that makes targets calls
# zarn_own_text_ids_here() at its end, where the targets and the commands that
# write their headers must meet.
set(ZARN_TEXT_IDS_DIR "${CMAKE_BINARY_DIR}/text_ids")
set(ZARN_TEXT_ID_HEADER_NAMES "${ZARN_TEXT_IDS_DIR}/header_names.txt")

set(_globs)
foreach(_root IN ITEMS src app tests tools)
  list(APPEND _globs "${CMAKE_SOURCE_DIR}/${_root}/*.h" "${CMAKE_SOURCE_DIR}/${_root}/*.inc")
endforeach()
file(GLOB_RECURSE _zarn_text_id_headers CONFIGURE_DEPENDS ${_globs})
string(JOIN "\n" _list ${_zarn_text_id_headers})
file(CONFIGURE OUTPUT "${ZARN_TEXT_IDS_DIR}/headers.txt" CONTENT "${_list}\n" @ONLY)
add_custom_command(
  OUTPUT "${ZARN_TEXT_ID_HEADER_NAMES}"
  COMMAND ${CMAKE_COMMAND} -DFILES=${ZARN_TEXT_IDS_DIR}/headers.txt -DNAMES_OUTPUT=${ZARN_TEXT_ID_HEADER_NAMES}
          -P "${CMAKE_SOURCE_DIR}/resources/text_id_uses.cmake"
  DEPENDS ${_zarn_text_id_headers} "${ZARN_TEXT_IDS_DIR}/headers.txt"
          "${CMAKE_SOURCE_DIR}/resources/text_id_uses.cmake"
  COMMENT "Collecting the text names the headers use")
add_custom_target(zarn_text_id_header_names DEPENDS "${ZARN_TEXT_ID_HEADER_NAMES}")

# The own text ids of one target, from the .cpp files among its sources.
function(zarn_own_text_ids target)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_files)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\$<" OR NOT _s MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${_s}")
      set(_s "${_dir}/${_s}")
    endif()
    if(EXISTS "${_s}")
      list(APPEND _files "${_s}")
    endif()
  endforeach()
  if(NOT _files)
    return()
  endif()
  set(_out "${ZARN_TEXT_IDS_DIR}/${target}")
  string(JOIN "\n" _list ${_files})
  file(CONFIGURE OUTPUT "${_out}/sources.txt" CONTENT "${_list}\n" @ONLY)
  set(_header "${_out}/core/text/text_ids.h")
  set(_texts "${CMAKE_SOURCE_DIR}/resources/texts.tsv")
  add_custom_command(
    OUTPUT "${_header}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${_texts} -DOUTPUT=${_header} -DSOURCES=${_out}/sources.txt
            -DHEADER_NAMES=${ZARN_TEXT_ID_HEADER_NAMES} -DTARGET=${target}
            -P "${CMAKE_SOURCE_DIR}/resources/text_ids.cmake"
    DEPENDS "${_texts}" ${_files} "${_out}/sources.txt" "${ZARN_TEXT_ID_HEADER_NAMES}"
            "${CMAKE_SOURCE_DIR}/resources/text_ids.cmake" "${CMAKE_SOURCE_DIR}/resources/text_id_uses.cmake"
    COMMENT "Writing the text ids of ${target}")
  set_source_files_properties("${_header}" PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE "${_header}")
  target_include_directories(${target} BEFORE PRIVATE "${_out}")
  add_dependencies(${target} zarn_text_id_header_names)
endfunction()

# Every target made in the calling folder.
macro(zarn_own_text_ids_here)
  get_property(_zarn_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_zarn_target IN LISTS _zarn_targets)
    zarn_own_text_ids(${_zarn_target})
  endforeach()
endmacro()
