# The version note of an executable: an ELF note section (".note.velmorante.versao")
# built from a small generated source, with the fixed version numbers, the file
# flags and the key strings, read back by TVerInfoRes from the file.
#
# velmorante_version_note(<target> [VERSION a.b.c.d] [DESCRIPTION text] [FLAGS n])
function(velmorante_version_note target)
  cmake_parse_arguments(VN "" "VERSION;DESCRIPTION;FLAGS" "" ${ARGN})
  if(NOT VN_VERSION)
    set(VN_VERSION "${PROJECT_VERSION}.0")
  endif()
  if(NOT VN_DESCRIPTION)
    set(VN_DESCRIPTION "${target}")
  endif()
  if(NOT VN_FLAGS)
    set(VN_FLAGS 0)
  endif()
  string(REPLACE "." ";" parts "${VN_VERSION}")
  list(LENGTH parts n)
  if(NOT n EQUAL 4)
    message(FATAL_ERROR "version note of ${target}: \"${VN_VERSION}\" is not four numbers")
  endif()
  list(GET parts 0 VN_V1)
  list(GET parts 1 VN_V2)
  list(GET parts 2 VN_V3)
  list(GET parts 3 VN_V4)
  get_target_property(out ${target} OUTPUT_NAME)
  if(NOT out)
    set(out ${target})
  endif()
  set(pre "\\\\StringFileInfo\\\\041604E4\\\\")
  set(VN_STRINGS "")
  foreach(kv
      "CompanyName=Velmorante"
      "FileDescription=${VN_DESCRIPTION}"
      "FileVersion=${VN_VERSION}"
      "InternalName=${out}"
      "LegalCopyright=Velmorante"
      "OriginalFilename=${out}"
      "ProductName=Velmorante"
      "ProductVersion=${VN_VERSION}")
    string(FIND "${kv}" "=" eq)
    string(SUBSTRING "${kv}" 0 ${eq} k)
    math(EXPR eq1 "${eq} + 1")
    string(SUBSTRING "${kv}" ${eq1} -1 v)
    string(REPLACE "\"" "" v "${v}")
    string(APPEND VN_STRINGS "\"${pre}${k}\\000${v}\\000\" ")
  endforeach()
  set(VN_TARGET ${target})
  set(file ${CMAKE_BINARY_DIR}/version-notes/${target}.c)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/versao_nota.c.in ${file} @ONLY)
  target_sources(${target} PRIVATE ${file})
  set_source_files_properties(${file} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
