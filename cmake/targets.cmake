# How libraries and programs are declared. Sources are globbed, so a new file needs no edit here.

set(EMBER_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${EMBER_EMPTY_SOURCE} CONTENT "")

# Sets `result` to the .cpp files under the given folders.
function(ember_glob_sources result)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Sets `result` to the names of the folders directly under `parent`.
function(ember_list_folders result parent)
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${parent} ${parent}/*)
  set(folders)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${parent}/${entry})
      list(APPEND folders ${entry})
    endif()
  endforeach()
  set(${result} ${folders} PARENT_SCOPE)
endfunction()

# A target that only holds a precompiled header for others to reuse.
function(ember_add_precompiled_header name)
  add_library(${name} OBJECT ${EMBER_EMPTY_SOURCE})
  list(TRANSFORM ARGN REPLACE "(.+)" "<\\1>" OUTPUT_VARIABLE headers)
  target_precompile_headers(${name} PRIVATE ${headers})
  # GCC never writes the same precompiled bytes twice, so ccache is given this description to hash instead.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum
       CONTENT "${ARGN} ${PC_fmt_VERSION} ${PC_glm_VERSION} ${PC_gtest_gtest_VERSION}\n")
endfunction()

set(EMBER_COMMON_HEADERS
    algorithm array chrono cmath coroutine cstdint deque functional limits map memory optional set source_location span
    stdexcept string string_view tuple unordered_map utility variant vector fmt/format.h glm/glm.hpp)
ember_add_precompiled_header(ember_pch ${EMBER_COMMON_HEADERS})

# ember_add_library(<name> [FOLDERS <folder>...] [SOURCES <file>...] [PUBLIC <library>...] [PRIVATE <library>...]
#                   [PCH <target>])
function(ember_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PCH" "FOLDERS;SOURCES;PUBLIC;PRIVATE")
  if(arg_FOLDERS)
    ember_glob_sources(globbed ${arg_FOLDERS})
    list(APPEND arg_SOURCES ${globbed})
  endif()
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${EMBER_EMPTY_SOURCE})
  endif()
  if(NOT arg_PCH)
    set(arg_PCH ember_pch)
  endif()
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC dep::fmt dep::glm ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  target_precompile_headers(${name} REUSE_FROM ${arg_PCH})
endfunction()

# ember_add_tool(<program> [LIBRARIES <library>...])
#
# Makes a program of the calling folder, tools/<folder>. All but its main.cpp goes into the library `<folder>_tool`,
# which the tests in tests/tools/<folder> are linked with. Its headers are included as "<folder>/<file>.h".
function(ember_add_tool program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  ember_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  ember_add_library(${folder}_tool SOURCES ${sources} PUBLIC dep::cli11 ${arg_LIBRARIES})
  target_include_directories(${folder}_tool PUBLIC ${PROJECT_SOURCE_DIR}/tools)

  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${folder}_tool)
  target_precompile_headers(${program} REUSE_FROM ember_pch)
endfunction()
