# cmake -DSRC=<data folder> -DDST=<program folder> [-DKEEP=ON | -DMIRROR=ON] [-DFILES=<file>|<file>...]
#       -P CopyData.cmake
# Settings files are copied only when missing; with KEEP, every file is (a user's edits
# of a copied file survive the next build). With MIRROR, DST is made a copy of SRC and FILES
# as they stand: changed files (settings too) are copied again and whatever else DST holds
# is removed, so that nothing a run or a test left there survives a build. FILES (built
# files, separated by "|") go into DST's top, copied when they changed.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
set(kept "")
foreach(f IN LISTS files)
  if(f STREQUAL "CMakeLists.txt" OR f MATCHES "(^|/)README")
    continue()
  endif()
  list(APPEND kept "${f}")
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  if(MIRROR)
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
  elseif(KEEP OR f MATCHES "\\.ini$")
    if(NOT EXISTS "${DST}/${f}")
      file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
    endif()
  else()
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
  endif()
endforeach()

string(REPLACE "|" ";" extra "${FILES}")
foreach(f IN LISTS extra)
  get_filename_component(name "${f}" NAME)
  list(APPEND kept "${name}")
  file(MAKE_DIRECTORY "${DST}")
  file(COPY_FILE "${f}" "${DST}/${name}" ONLY_IF_DIFFERENT)
endforeach()

if(MIRROR)
  # Every folder on the way to a kept file stays; anything else goes.
  set(wanted ${kept})
  foreach(f IN LISTS kept)
    get_filename_component(dir "${f}" DIRECTORY)
    while(dir)
      list(APPEND wanted "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE "${DST}" "${DST}/*")
  foreach(p IN LISTS present)
    if(NOT p IN_LIST wanted)
      file(REMOVE_RECURSE "${DST}/${p}")
    endif()
  endforeach()
endif()
