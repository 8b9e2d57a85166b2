# How each folder adds what it builds to the installed package. A program is
# one line beside its add_executable:
#   epd_install_program(epd_image)
# Library parts join the exported targets (epaper::<export name>) and the same
# name works as an alias inside a project that adds this one as a subdirectory.

function(epd_install_library target export_name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  add_library(epaper::${export_name} ALIAS ${target})
  if(EPD_INSTALL)
    install(TARGETS ${target} EXPORT epaperTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
      INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/epaper)
  endif()
endfunction()

# The chosen board and its helpers: a static library needs them installed
# beside it, a shared one carries them inside.
function(epd_install_board_part target export_name)
  if(BUILD_SHARED_LIBS OR NOT target IN_LIST EPD_BOARD_PARTS)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
    add_library(epaper::${export_name} ALIAS ${target})
  else()
    epd_install_library(${target} ${export_name})
  endif()
endfunction()

# Public headers all go to one folder of ours, include/epaper.
function(epd_install_headers)
  if(EPD_INSTALL)
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/epaper)
  endif()
endfunction()

# Installed programs are named epd-<what>. A program renamed to that style
# keeps its former name (FORMERLY) as a link to it for one release.
function(epd_install_program target)
  cmake_parse_arguments(ARG "" "FORMERLY" "" ${ARGN})
  if(NOT EPD_INSTALL)
    return()
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(ARG_FORMERLY)
    get_target_property(name ${target} OUTPUT_NAME)
    set(link ${CMAKE_CURRENT_BINARY_DIR}/formerly/${ARG_FORMERLY})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/formerly)
    file(CREATE_LINK ${name} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# The docs go below the README, in the folder its links name.
set(EPD_INSTALL_DOCS_DIR ${CMAKE_INSTALL_DOCDIR}/docs)
