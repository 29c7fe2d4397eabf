# What `cmake --install` puts in place: the tavin command and its man page,
# the library and the Cairo device with their headers, a CMake package
# (find_package(pctavin), targets pctavin::pctavin and pctavin::render) and
# a pkg-config file.
include(CMakePackageConfigHelpers)

set(PCTAVIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pctavin)

install(TARGETS pctavin pctavin_render EXPORT pctavinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/lib/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pctavin
  FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
install(FILES ${PROJECT_SOURCE_DIR}/render/cairoDisplay.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pctavin/render)
install(FILES ${PROJECT_BINARY_DIR}/lib/generated/pctavinVersion.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pctavin)

install(EXPORT pctavinTargets NAMESPACE pctavin:: DESTINATION ${PCTAVIN_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/pctavinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/pctavinConfig.cmake INSTALL_DESTINATION ${PCTAVIN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pctavinConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pctavinConfig.cmake
  ${PROJECT_BINARY_DIR}/pctavinConfigVersion.cmake DESTINATION ${PCTAVIN_CMAKE_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/pctavin.pc.in ${PROJECT_BINARY_DIR}/pctavin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pctavin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET tavin)
  install(TARGETS tavin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # the drawing commands' module, where the program looks for it
  install(TARGETS tavin_drawing LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pctavin)
  # The man page is made from the command's own --help and --version.
  find_program(HELP2MAN help2man)
  if(HELP2MAN)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/tavin.1
      COMMAND ${HELP2MAN} --no-info --no-discard-stderr
        --name "view and convert Computer Graphics Metafiles"
        --include ${PROJECT_SOURCE_DIR}/docs/tavin.h2m
        --output ${PROJECT_BINARY_DIR}/tavin.1 $<TARGET_FILE:tavin>
      DEPENDS tavin ${PROJECT_SOURCE_DIR}/docs/tavin.h2m
      COMMENT "Making the tavin man page")
    add_custom_target(tavin_man ALL DEPENDS ${PROJECT_BINARY_DIR}/tavin.1)
    install(FILES ${PROJECT_BINARY_DIR}/tavin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()
