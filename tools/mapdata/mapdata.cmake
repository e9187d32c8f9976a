# The map data installed under map/ of the installation directory: the
# outline files generated from public-domain sources and kept in the source
# tree (maps/data), and the coastline files converted at build time from the
# binned coastlines of Debian's gmt-gshhg packages (LGPL-3+), which are not
# kept in the tree. The country files (map1.dat, map16.dat, map17.dat and
# map20.dat) are installed as the build completes them with the large lakes
# of those coastlines. The conversion needs those packages and ncdump
# (netcdf-bin), which belong to the build packages of tools/install-deps.sh;
# configure stops when one is missing rather than install a map directory
# without coastlines.
option(VELUMO_GSHHS_HIGH "Also convert the high and full resolution coastlines (gmt-gshhg-high, gmt-gshhg-full)" OFF)
set(VELUMO_GSHHG_DIR /usr/share/gmt-gshhg CACHE PATH "Directory of the binned coastlines of the gmt-gshhg packages")

set(country_files map1.dat map16.dat map17.dat map20.dat)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/maps/data/ DESTINATION map PATTERN map1.dat EXCLUDE PATTERN map16.dat EXCLUDE
        PATTERN map17.dat EXCLUDE PATTERN map20.dat EXCLUDE)

find_program(VELUMO_NCDUMP ncdump)
if(NOT VELUMO_NCDUMP)
  message(FATAL_ERROR "The coastline files of map/ are converted with ncdump: install the Debian package "
                      "netcdf-bin (tools/install-deps.sh installs the build packages).")
endif()
# The resolutions and the package of each.
set(resolutions l i)
set(package_l gmt-gshhg-low)
set(package_i gmt-gshhg-low)
if(VELUMO_GSHHS_HIGH)
  list(APPEND resolutions h f)
  set(package_h gmt-gshhg-high)
  set(package_f gmt-gshhg-full)
endif()
set(coastline_files)
foreach(r ${resolutions})
  set(source ${VELUMO_GSHHG_DIR}/binned_GSHHS_${r}.nc)
  set(target ${PROJECT_BINARY_DIR}/map/gshhs_${r}.b)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "map/gshhs_${r}.b is converted from ${source}: install the Debian package "
                        "${package_${r}} (tools/install-deps.sh installs the build packages), or set "
                        "VELUMO_GSHHG_DIR to the directory that holds it.")
  endif()
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/map
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/mapdata/gshhs.py ${source} ${target}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/tools/mapdata/gshhs.py
    COMMENT "Converting the coastlines ${source}")
  list(APPEND coastline_files ${target})
endforeach()
# The country outlines with the lakes larger than 0.8 square degrees of the
# low resolution coastlines cut out of them and added to map1.dat as lakes
# (region 8): the countries of the source tree cover them.
set(lakes_source ${VELUMO_GSHHG_DIR}/binned_GSHHS_l.nc)
set(outlines_with_lakes)
set(outlines_of_source)
foreach(f ${country_files})
  list(APPEND outlines_with_lakes ${PROJECT_BINARY_DIR}/map/${f})
  list(APPEND outlines_of_source ${PROJECT_SOURCE_DIR}/maps/data/${f})
endforeach()
add_custom_command(
  OUTPUT ${outlines_with_lakes}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/map
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/mapdata/lakes.py ${lakes_source}
          ${PROJECT_SOURCE_DIR}/maps/data ${PROJECT_BINARY_DIR}/map
  DEPENDS ${lakes_source} ${outlines_of_source} ${PROJECT_SOURCE_DIR}/tools/mapdata/lakes.py
          ${PROJECT_SOURCE_DIR}/tools/mapdata/holes.py ${PROJECT_SOURCE_DIR}/tools/mapdata/gshhs.py
          ${PROJECT_SOURCE_DIR}/tools/mapdata/generate.py
  COMMENT "Cutting the lakes of ${lakes_source} out of the country outlines")
add_custom_target(map_coastlines ALL DEPENDS ${coastline_files} ${outlines_with_lakes})
install(FILES ${outlines_with_lakes} DESTINATION map)
install(FILES ${coastline_files} ${PROJECT_SOURCE_DIR}/tools/mapdata/GSHHS-README.txt DESTINATION map)
install(FILES ${PROJECT_SOURCE_DIR}/tools/mapdata/GSHHS-README.txt DESTINATION NOTICE RENAME GSHHS-NOTICE.txt)
# The licences the coastlines are under (base-files has them on every Debian system).
foreach(licence LGPL-3 GPL-3)
  if(NOT EXISTS /usr/share/common-licenses/${licence})
    message(FATAL_ERROR "The coastline files are shipped with their licence /usr/share/common-licenses/${licence}, "
                        "which is missing (Debian package base-files).")
  endif()
  install(FILES /usr/share/common-licenses/${licence} DESTINATION map RENAME GSHHS-${licence}.txt)
  install(FILES /usr/share/common-licenses/${licence} DESTINATION NOTICE RENAME GSHHS-${licence}.txt)
endforeach()
