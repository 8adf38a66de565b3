# Runs CheckLayers.cmake on small made-up trees, one per case, and fails when the check
# lets a wrong include through or stops a sound tree. Every tree has the floors
# state -> low -> high (game/README.md) and the files its case lists.
# Usage: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersCases.cmake
set(failures "")

# check_case(<name> PASS|FAIL <expected text> <path|content>...)
function(check_case name expect text)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/game/README.md" "# floors\n\n1. `state` — data\n2. `low` — rules\n3. `high` — views\n")
  # Every floor has code, so only the case's own files decide.
  foreach(floor state low high)
    file(WRITE "${root}/game/${floor}/Plain.h" "#pragma once\n#include <vector>\n")
  endforeach()
  file(WRITE "${root}/engine/core/Math.h" "#pragma once\n")
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 content)
    if(content STREQUAL "-")
      file(REMOVE_RECURSE "${root}/${path}")
    else()
      file(WRITE "${root}/${path}" "${content}\n")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expect STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(failures "${failures}${name}: the check failed a sound tree:\n${said}\n" PARENT_SCOPE)
  elseif(expect STREQUAL "FAIL" AND rc EQUAL 0)
    set(failures "${failures}${name}: the check passed a wrong tree\n" PARENT_SCOPE)
  else()
    string(FIND "${said}" "${text}" at)
    if(at EQUAL -1)
      set(failures "${failures}${name}: expected \"${text}\" in:\n${said}\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

check_case(sound_tree PASS "state -> low -> high"
  "game/state/Value.h|#include <nlohmann/json_fwd.hpp>\n#include \"engine/core/Math.h\"\n#include \"game/state/Plain.h\""
  "game/low/Rule.cpp|#include \"game/low/Plain.h\"\n#include \"game/state/Value.h\""
  "game/high/pages/Page.cpp|#include \"game/low/Rule.h\"\n#include \"game/high/Plain.h\"\n#include \"engine/core/Math.h\"")
check_case(include_one_floor_up FAIL "game/low/Rule.cpp includes game/high/Page.h: game/high is a floor above game/low"
  "game/low/Rule.cpp|#include \"game/high/Page.h\"")
check_case(include_from_the_ground_floor_up FAIL "game/state/Value.h includes game/low/Rule.h: game/low is a floor above game/state"
  "game/state/Value.h|#include \"game/low/Rule.h\"")
check_case(include_up_from_a_nested_folder_with_spaces FAIL "game/low/deep/Rule.h includes game/high/Page.h"
  "game/low/deep/Rule.h|#pragma once\n  #  include \"game/high/Page.h\"")
check_case(folder_on_no_floor FAIL "game/other/ is on no floor"
  "game/other/Thing.cpp|#include \"game/state/Plain.h\"")
check_case(include_of_a_folder_on_no_floor FAIL "game/low/Rule.cpp includes game/gone/Old.h: game/gone is on no floor"
  "game/low/Rule.cpp|#include \"game/gone/Old.h\"")
check_case(floor_that_is_no_folder FAIL "lists `high`, which is no folder"
  "game/high|-")
check_case(engine_includes_the_game FAIL "engine/ui/Widget.cpp includes game/state/Plain.h: the engine never includes the game"
  "engine/ui/Widget.cpp|#include \"game/state/Plain.h\"")
check_case(state_includes_an_engine_node FAIL "game/state/Value.h includes engine/ui/Button.h: game/state may include only itself and engine/core"
  "game/state/Value.h|#include \"engine/ui/Button.h\"")
check_case(state_includes_all_of_json FAIL "game/state/Value.h includes <nlohmann/json.hpp>"
  "game/state/Value.h|#include <nlohmann/json.hpp>")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
