# The map data installed under map/ of the installation directory: the
# outline files generated from public-domain sources and kept in the source
# tree (maps/data), and the coastline files converted at build time from the
# binned coastlines of Debian's gmt-gshhg packages (LGPL-3+), which are not
# kept in the tree. Without those packages or ncdump (netcdf-bin) the build
# says so and makes no coastline files; WORLD then reports the open error.
option(VELUMO_GSHHS_HIGH "Also convert the high and full resolution coastlines (gmt-gshhg-high, gmt-gshhg-full)" OFF)
set(VELUMO_GSHHG_DIR /usr/share/gmt-gshhg CACHE PATH "Directory of the binned coastlines of the gmt-gshhg packages")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/maps/data/ DESTINATION map)

find_program(VELUMO_NCDUMP ncdump)
set(resolutions l i)
if(VELUMO_GSHHS_HIGH)
  list(APPEND resolutions h f)
endif()
set(coastline_files)
foreach(r ${resolutions})
  set(source ${VELUMO_GSHHG_DIR}/binned_GSHHS_${r}.nc)
  set(target ${PROJECT_BINARY_DIR}/map/gshhs_${r}.b)
  if(VELUMO_NCDUMP AND EXISTS ${source})
    add_custom_command(
      OUTPUT ${target}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/map
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/mapdata/gshhs.py ${source} ${target}
      DEPENDS ${source} ${PROJECT_SOURCE_DIR}/tools/mapdata/gshhs.py
      COMMENT "Converting the coastlines ${source}")
    list(APPEND coastline_files ${target})
  else()
    message(STATUS "map/gshhs_${r}.b is not made: it needs ${source} (gmt-gshhg packages) and ncdump (netcdf-bin)")
  endif()
endforeach()
if(coastline_files)
  add_custom_target(map_coastlines ALL DEPENDS ${coastline_files})
  install(FILES ${coastline_files} ${PROJECT_SOURCE_DIR}/tools/mapdata/GSHHS-README.txt DESTINATION map)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/mapdata/GSHHS-README.txt DESTINATION NOTICE RENAME GSHHS-NOTICE.txt)
  foreach(licence LGPL-3 GPL-3)
    if(EXISTS /usr/share/common-licenses/${licence})
      install(FILES /usr/share/common-licenses/${licence} DESTINATION map RENAME GSHHS-${licence}.txt)
      install(FILES /usr/share/common-licenses/${licence} DESTINATION NOTICE RENAME GSHHS-${licence}.txt)
    endif()
  endforeach()
endif()
