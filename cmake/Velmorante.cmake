# Helpers shared by every layer: one static library per folder, sources
# picked up by glob so that adding a unit needs no edit of the build files.

option(VELMORANTE_PCH "Precompile the Qt headers most units include" ON)

# Parsing Qt's headers is most of a unit's compile time; each target gets the
# precompiled set of its kind (core, widgets, tests, tests-core). Targets of
# one kind are compiled with the same flags, so the first of a kind builds the
# set and the others reuse it: one precompiled header is some 150-250 MB.
function(velmorante_pch target kind)
  if(VELMORANTE_PCH)
    # Named through an include folder: an absolute path in the generated
    # header would differ between clones and defeat the compiler cache.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    get_property(first GLOBAL PROPERTY VELMORANTE_PCH_${kind})
    if(first)
      target_precompile_headers(${target} REUSE_FROM ${first})
    else()
      set_property(GLOBAL PROPERTY VELMORANTE_PCH_${kind} ${target})
      target_precompile_headers(${target} PRIVATE "<pch/${kind}.h>")
    endif()
  endif()
endfunction()

# A start touches a few functions of nearly every unit (the registrations,
# the main window's road); spread over the program's code, each one maps the
# whole block of pages around it. The functions a start runs
# (src/app/inicio.ordem, made by scripts/ordem-inicio) are laid out together
# at the head of the code instead; every unit is compiled with its functions
# in sections of their own (-ffunction-sections) so the link can move them.
function(velmorante_ordem_inicio target)
  set(lista ${PROJECT_SOURCE_DIR}/src/app/inicio.ordem)
  set(script ${CMAKE_BINARY_DIR}/inicio.ld)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lista})
  file(STRINGS ${lista} nomes REGEX "^[^#]")
  set(corpo "")
  foreach(n IN LISTS nomes)
    string(APPEND corpo "    *(.text.${n})\n")
  endforeach()
  file(WRITE ${script}.novo "SECTIONS\n{\n  .text.inicio :\n  {\n${corpo}  }\n}\nINSERT BEFORE .text;\n")
  configure_file(${script}.novo ${script} COPYONLY)
  target_link_options(${target} PRIVATE "LINKER:-T,${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

function(velmorante_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Layers whose units register themselves from static initialisers (screens,
# presenters) are always linked whole, or the linker would drop those units.
set(VELMORANTE_WHOLE_LAYERS
  velmorante_ui velmorante_shell velmorante_registries_ui velmorante_guides_ui
  velmorante_exchange_ui velmorante_reports velmorante_viewer)

function(velmorante_wrap_deps out)
  set(result)
  foreach(d ${ARGN})
    set(type "")
    if(TARGET ${d})
      get_target_property(type ${d} TYPE)
    endif()
    if(d IN_LIST VELMORANTE_WHOLE_LAYERS AND type STREQUAL "STATIC_LIBRARY")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${d}>")
    else()
      list(APPEND result ${d})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Qt's moc step reruns only when a file it read changes, not when a glob
# finds a new header: hand it the glob's result as a file it reads, so a
# unit added to a folder gets its moc without a clean build.
function(velmorante_autogen_listing name)
  string(REPLACE ";" "\n# " listing "${ARGN}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layer-sources/${name}.cmake
       CONTENT "# ${listing}\n" @ONLY)
  include(${CMAKE_BINARY_DIR}/layer-sources/${name}.cmake)
endfunction()

# velmorante_layer(<name> DIR <folder> [RECURSE] DEPENDS <targets...>)
function(velmorante_layer name)
  cmake_parse_arguments(L "RECURSE" "DIR" "DEPENDS" ${ARGN})
  velmorante_wrap_deps(L_DEPENDS ${L_DEPENDS})
  if(L_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
      ${L_DIR}/*.cpp ${L_DIR}/*.h ${L_DIR}/*.qrc)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS
      ${L_DIR}/*.cpp ${L_DIR}/*.h ${L_DIR}/*.qrc)
  endif()
  velmorante_autogen_listing(${name} ${srcs})
  set(hdrs ${srcs})
  list(FILTER hdrs INCLUDE REGEX "\\.h$")
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|qrc)$")
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPENDS})
    velmorante_warnings(${name})
    if(name IN_LIST VELMORANTE_WHOLE_LAYERS)
      velmorante_pch(${name} widgets)
    else()
      velmorante_pch(${name} core)
    endif()
  else()
    # A layer that has no units yet still takes part in the link order.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPENDS})
  endif()
endfunction()

# velmorante_test(<name> DIR <folder> [WIDGETS] DEPENDS <targets...>)
function(velmorante_test name)
  cmake_parse_arguments(T "WIDGETS" "DIR" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp ${T_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  velmorante_autogen_listing(${name} ${srcs})
  velmorante_wrap_deps(T_DEPENDS ${T_DEPENDS})
  add_executable(${name} ${srcs})
  velmorante_version_note(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS} velmorante_test_support GTest::gtest)
  velmorante_warnings(${name})
  if(T_WIDGETS)
    velmorante_pch(${name} tests)
  else()
    velmorante_pch(${name} tests-core)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;VELMORANTE_SCHEMA_DIR=${VELMORANTE_SHARED_DIR}/tiss-schemas;VELMORANTE_SHARED_DIR=${VELMORANTE_SHARED_DIR};VELMORANTE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endfunction()

# The relative relocations of the executables packed (DT_RELR): the loader
# reads a few kilobytes instead of some 600 KB of them at every start.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VELMORANTE_RELR)
if(VELMORANTE_RELR)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
