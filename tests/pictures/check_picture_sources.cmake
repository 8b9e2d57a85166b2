# Regenerates generated/pictures.cpp and pictures.h from assets/ into OUTPUT_DIR
# and fails unless both are byte for byte the committed ones in src/. EMULATOR,
# when set, runs tools built for another processor.
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DEPD_IMAGE=${EPD_IMAGE} -DPICTURE_ART=${PICTURE_ART}
          -DSOURCE_DIR=${SOURCE_DIR} "-DEMULATOR=${EMULATOR}"
          -DOUTPUT_DIR=${OUTPUT_DIR} -P ${SOURCE_DIR}/tools/picture_art/picture_sources.cmake
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the picture sources could not be made from assets/")
endif()
foreach(file generated/pictures.cpp pictures.h)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/${file}
                          ${SOURCE_DIR}/src/${file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "src/${file} differs from what epd-image makes of assets/; "
                        "run: cmake --preset default && cmake --build --preset default --target pictures")
  endif()
endforeach()
message(STATUS "src/generated/pictures.cpp and src/pictures.h match assets/")
