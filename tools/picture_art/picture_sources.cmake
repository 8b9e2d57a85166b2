# Makes OUTPUT_DIR/generated/pictures.cpp and OUTPUT_DIR/pictures.h from the PNGs in
# SOURCE_DIR/assets with EPD_IMAGE (the epd-image program), one array for each
# picture PICTURE_ART lists, with the destination it gives. EMULATOR, when set,
# runs tools built for another processor.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${PICTURE_ART} --list OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "epd_picture_art --list failed")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" pictures "${listing}")

set(how "// Generated from assets/*.png by epd-image: cmake --build build/default --target pictures\n")
set(source "${how}// Do not edit: redraw or change the PNG and regenerate.\n// clang-format off\n#include \"pictures.h\"\n")
set(header "${how}// The built-in pictures, in the memory order of their destinations.\n// clang-format off\n#pragma once\n\n#include <stdint.h>\n\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n")

foreach(row IN LISTS pictures)
  string(REPLACE " " ";" words "${row}")
  list(POP_FRONT words name)
  foreach(part source header)
    set(extra)
    if(part STREQUAL "header")
      set(extra --header)
    endif()
    execute_process(
      COMMAND ${EMULATOR} ${EPD_IMAGE} to-source assets/${name}.png --name ${name} ${words} ${extra}
      WORKING_DIRECTORY ${SOURCE_DIR}
      OUTPUT_VARIABLE text
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "epd-image could not convert assets/${name}.png")
    endif()
    if(part STREQUAL "header")
      # One #pragma once and one linkage block for all: keep each declaration with its comments.
      string(REGEX REPLACE "\n(#[^\n]*|extern \"C\" {|})" "" text "\n${text}")
      string(REGEX REPLACE "\n\n+" "\n" text "${text}")
      string(STRIP "${text}" text)
      string(APPEND text "\n")
    endif()
    string(APPEND ${part} "\n${text}")
  endforeach()
endforeach()
string(APPEND header "\n#ifdef __cplusplus\n}\n#endif\n")

file(WRITE ${OUTPUT_DIR}/generated/pictures.cpp "${source}")
file(WRITE ${OUTPUT_DIR}/pictures.h "${header}")
