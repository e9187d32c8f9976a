# What an installation says about itself: how to link against it and what
# its programs need at run time. Included by the top-level CMakeLists.txt
# after the libraries are defined.

# Linking against the installation: a pkg-config file per library and a CMake
# package (find_package(velumo), imported targets velumo::<library>), both
# relative to where they lie, so that the tree can be moved.
foreach(lib ${VELUMO_LIBRARIES})
  get_target_property(flavour ${lib} VELUMO_FLAVOUR)
  get_target_property(prec ${lib} VELUMO_PRECISION)
  set(VEL_LIB ${lib})
  set(VEL_DEFINES)
  set(VEL_FFLAGS)
  if(flavour STREQUAL "f77")
    set(VEL_DESCRIPTION "lower-case routine names")
    string(APPEND VEL_DEFINES " -DVELUMO_F77")
    string(APPEND VEL_FFLAGS "-fno-underscoring")
  else()
    set(VEL_DESCRIPTION "upper-case routine names")
  endif()
  if(prec STREQUAL "double")
    string(APPEND VEL_DESCRIPTION ", double precision")
    string(APPEND VEL_DEFINES " -DVELUMO_DOUBLE")
    string(APPEND VEL_FFLAGS " -fdefault-real-8 -fdefault-double-8")
  else()
    string(APPEND VEL_DESCRIPTION ", single precision")
  endif()
  string(STRIP "${VEL_FFLAGS}" VEL_FFLAGS)
  # Fortran programs call the lower-case libraries: their --cflags are the
  # Fortran options; C programs take the variable c_cflags, and a Fortran
  # caller of any library the variable fflags (what the CMake package gives).
  set(VEL_CFLAGS_FORTRAN)
  if(flavour STREQUAL "f77")
    set(VEL_CFLAGS_FORTRAN " ${VEL_FFLAGS}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/velumo.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${lib}.pc @ONLY)
endforeach()
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/ DESTINATION lib/pkgconfig)
include(CMakePackageConfigHelpers)
configure_file(${PROJECT_SOURCE_DIR}/cmake/velumoConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/cmake/velumoConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/cmake/velumoConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/cmake/velumoConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/cmake/velumoConfigVersion.cmake
        DESTINATION lib/cmake/velumo)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/run-time-packages.txt DESTINATION doc)
