# cmake -DSRC=<data folder> -DDST=<program folder> [-DKEEP=ON] -P CopyData.cmake
# Settings files are copied only when missing; with KEEP, every file is (a user's edits
# of a copied file survive the next build).
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f STREQUAL "CMakeLists.txt" OR f MATCHES "(^|/)README")
    continue()
  endif()
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  if(KEEP OR f MATCHES "\\.ini$")
    if(NOT EXISTS "${DST}/${f}")
      file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
    endif()
  else()
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
