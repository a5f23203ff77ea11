# content_hash_header(TARGET NAME MACRO FILES...): gives TARGET the header generated/NAME.h defining
# MACRO as a hash of the contents of FILES (cmake/write_content_hash.cmake writes it), rewritten only
# when the hash changes, so what includes it rebuilds only then.
function(content_hash_header target name macro)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  string(REPLACE ";" "\n" list_text "${ARGN}")
  file(WRITE ${dir}/${name}_sources.txt.in "${list_text}")
  configure_file(${dir}/${name}_sources.txt.in ${dir}/${name}_sources.txt COPYONLY)
  add_custom_command(OUTPUT ${dir}/${name}.h
    COMMAND ${CMAKE_COMMAND} -DLIST=${dir}/${name}_sources.txt -DOUT=${dir}/${name}.h
            -DMACRO=${macro} -P ${CMAKE_SOURCE_DIR}/cmake/write_content_hash.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/write_content_hash.cmake
    COMMENT "${name}")
  target_sources(${target} PRIVATE ${dir}/${name}.h)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
