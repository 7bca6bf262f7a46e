# cmake -DSOURCE=<tst_x.cpp> -DOUTPUT=<tst_x.prelude.h> -P QvTestPrelude.cmake
# Writes the #include lines of a test file (its own moc output left out; a header beside it
# by its full path), so that a test program reads them before it opens the file's own
# namespace (see QvTesting.cmake).
file(STRINGS "${SOURCE}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
get_filename_component(dir "${SOURCE}" DIRECTORY)
set(out "// Generated from ${SOURCE} by cmake/QvTestPrelude.cmake.\n")
foreach(line IN LISTS lines)
  if(line MATCHES "\\.moc[\">]")
    continue()
  endif()
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    set(header "${CMAKE_MATCH_1}")
    if(EXISTS "${dir}/${header}")
      set(line "#include \"${dir}/${header}\"")
    endif()
  endif()
  string(APPEND out "${line}\n")
endforeach()
file(WRITE "${OUTPUT}" "${out}")
