# Builds a small project whose pack waits on a content folder as the page's does, then changes
# one content file at a time and builds again to see whether it packed.
#   cmake -DMODULE=web/packed_content.cmake -DWORK=dir -DGENERATOR=Ninja -P pack_depends_check.cmake
file(REMOVE_RECURSE "${WORK}")
set(assets "${WORK}/assets")
file(WRITE "${assets}/course.json" "{}\n")
file(WRITE "${assets}/layout/main.json" "{}\n")
file(WRITE "${assets}/generated/track.opus" "sound\n")
file(WRITE "${WORK}/project/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.20)
project(pack_depends NONE)
include(\"${MODULE}\")
course_web_packed_files(packed \"${assets}\")
add_custom_command(OUTPUT pack COMMAND \"${CMAKE_COMMAND}\" -E touch pack DEPENDS \${packed}
                   COMMENT \"Packing the content\")
add_custom_target(page ALL DEPENDS pack)
")

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${out}")
  endif()
endfunction()
run_or_fail(${CMAKE_COMMAND} -S "${WORK}/project" -B "${WORK}/build" -G "${GENERATOR}")
run_or_fail(${CMAKE_COMMAND} --build "${WORK}/build")

# Each change and whether the pack must be made again after it.
set(changes
    "layout/main.json|{\"changed\": true}|yes"
    "arrangements/phone/main.json|{}|yes"
    "generated/track.opus|other sound|no")
foreach(change IN LISTS changes)
  string(REPLACE "|" ";" change "${change}")
  list(GET change 0 file)
  list(GET change 1 text)
  list(GET change 2 relinks)
  file(WRITE "${assets}/${file}" "${text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}/build" OUTPUT_VARIABLE built
                  ERROR_VARIABLE built)
  if(built MATCHES "Packing the content")
    set(linked yes)
  else()
    set(linked no)
  endif()
  if(NOT linked STREQUAL relinks)
    message(FATAL_ERROR "after a change to ${file} the pack was made again: ${linked}, "
                        "expected ${relinks}\n${built}")
  endif()
endforeach()
message(STATUS "the pack follows every content file but the sounds")
