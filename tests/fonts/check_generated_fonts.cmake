# Runs fontgen on the art of every font in FONTS (comma-separated, as
# src/font_list.h lists them) into OUTPUT_DIR and fails unless each result is byte for byte the
# committed src/<name>.cpp (and its extension, from fonts/<name>_extension.txt, each
# src/generated/<name>_extension.cpp), or if fonts/ holds art that the list leaves out.
# EMULATOR, when set, runs a fontgen built for another processor.
string(REPLACE "," ";" FONTS "${FONTS}")
if(NOT FONTS)
  message(FATAL_ERROR "no fonts listed")
endif()
file(GLOB arts RELATIVE ${SOURCE_DIR}/fonts ${SOURCE_DIR}/fonts/*.txt)
list(TRANSFORM arts REPLACE "\\.txt$" "")
list(TRANSFORM arts REPLACE "_extension$" "")
list(REMOVE_ITEM arts ${FONTS})
if(arts)
  message(FATAL_ERROR "fonts/ holds art for ${arts}, which src/font_list.h does not list")
endif()
file(MAKE_DIRECTORY ${OUTPUT_DIR})
set(stale)
foreach(name IN LISTS FONTS)
  set(art ${SOURCE_DIR}/fonts/${name}.txt)
  execute_process(COMMAND ${EMULATOR} ${FONTGEN} ${art} ${OUTPUT_DIR}/${name}.cpp RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "fontgen rejected fonts/${name}.txt")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/${name}.cpp
                          ${SOURCE_DIR}/src/${name}.cpp RESULT_VARIABLE differs)
  if(differs)
    list(APPEND stale src/${name}.cpp)
  endif()
  execute_process(COMMAND ${EMULATOR} ${FONTGEN} --extension ${SOURCE_DIR}/fonts/${name}_extension.txt
                          ${art} ${OUTPUT_DIR}/${name}_extension.cpp RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "fontgen rejected fonts/${name}_extension.txt")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/${name}_extension.cpp
                          ${SOURCE_DIR}/src/generated/${name}_extension.cpp RESULT_VARIABLE differs)
  if(differs)
    list(APPEND stale src/generated/${name}_extension.cpp)
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "${stale} differ from what fontgen makes of the art; "
                      "run: cmake --preset default && cmake --build --preset default --target fonts")
endif()
message(STATUS "all font sources match their art")
