# cmake/Precompile.cmake — precompiled headers for the big targets.
#
# Nearly every source file reaches nlohmann/json (through ClockTime.h and the other state
# headers) and every test file reaches GoogleTest; parsing them again for each of a few
# hundred files was most of a debug build's compile time. Each target gets a header of
# its own, made with its own flags (the sanitizers, -Werror, its definitions), so the
# precompiled header always matches the files that use it.
#
#   heatwave_precompile(TARGET [TESTS])   the standard library parts the tree uses and
#                                         nlohmann/json; TESTS adds GoogleTest
#   heatwave_precompile_folder(DIR)       every library and program defined in DIR and the
#                                         folders below it (the game's libraries, however
#                                         game/ is split)
#
# A target of one or two files gains nothing: making its header costs what it saves. Off
# with -DHEATWAVE_PCH=OFF, which also shows a file that forgot one of these includes.

option(HEATWAVE_PCH "Precompile the heavy headers of the big targets" ON)

set(HEATWAVE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set>
  <sstream> <string> <string_view> <tuple> <type_traits> <unordered_map> <unordered_set>
  <utility> <variant> <vector>
  <nlohmann/json.hpp>)
set(HEATWAVE_PCH_TEST_HEADERS <gtest/gtest.h>)
# Below this many C++ sources a target is compiled without one.
set(HEATWAVE_PCH_MIN_SOURCES 4)

function(heatwave_precompile target)
  if(NOT HEATWAVE_PCH)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(LENGTH sources count)
  if(count LESS HEATWAVE_PCH_MIN_SOURCES)
    return()
  endif()
  set(headers ${HEATWAVE_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers ${HEATWAVE_PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # A file compiled with options of its own (the web build's synthesiser, without
  # exceptions and at -O2) cannot use a header made with the target's.
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source ${sources})
    get_source_file_property(options "${source}" DIRECTORY "${folder}" COMPILE_OPTIONS)
    get_source_file_property(flags "${source}" DIRECTORY "${folder}" COMPILE_FLAGS)
    if(options OR flags)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

function(heatwave_precompile_folder dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    heatwave_precompile(${target})
  endforeach()
  get_property(folders DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    heatwave_precompile_folder("${folder}")
  endforeach()
endfunction()
