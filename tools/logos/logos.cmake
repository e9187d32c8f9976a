# The bitmap emblems of KZTLOGO, installed under kzt/ of the installation
# directory. They are drawn by the library itself and kept in the source tree;
# after a change of the emblem, `cmake --build build --target logos` draws
# them anew into draw/kzt.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/draw/kzt/ DESTINATION kzt)

add_executable(make_logos EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/logos/make_logos.c)
add_dependencies(make_logos velumo_header)
target_include_directories(make_logos PRIVATE ${PROJECT_BINARY_DIR}/include)
target_link_libraries(make_logos PRIVATE velaf90)
add_custom_target(logos
  COMMAND make_logos ${PROJECT_SOURCE_DIR}/draw/kzt
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Drawing the emblem images into draw/kzt")
