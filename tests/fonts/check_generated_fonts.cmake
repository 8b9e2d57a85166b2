# Runs fontgen on every fonts/*.txt into OUTPUT_DIR and fails unless each
# result is byte for byte the committed src/<name>.cpp. EMULATOR, when set,
# runs a fontgen built for another processor.
file(GLOB arts ${SOURCE_DIR}/fonts/*.txt)
if(NOT arts)
  message(FATAL_ERROR "no font art found in ${SOURCE_DIR}/fonts")
endif()
file(MAKE_DIRECTORY ${OUTPUT_DIR})
set(stale)
foreach(art IN LISTS arts)
  get_filename_component(name ${art} NAME_WE)
  execute_process(COMMAND ${EMULATOR} ${FONTGEN} ${art} ${OUTPUT_DIR}/${name}.cpp RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "fontgen rejected fonts/${name}.txt")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/${name}.cpp
                          ${SOURCE_DIR}/src/${name}.cpp RESULT_VARIABLE differs)
  if(differs)
    list(APPEND stale src/${name}.cpp)
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "${stale} differ from what fontgen makes of the art; "
                      "run: cmake --build build/default --target fonts")
endif()
message(STATUS "all font sources match their art")
