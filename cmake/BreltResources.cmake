# brelt_add_resources(TARGET HANDLE_NAME
#                     RESOURCE NAME TYPE FILE [RESOURCE NAME TYPE FILE ...])
#
# Turns files into a resource table compiled into TARGET. The generated source defines
# `const TResourceEntry* <HANDLE_NAME>()` returning the table (ended by an entry with a null
# name), which the module's entry point hands to the module list.
function(brelt_add_resources target table)
  set(entries "")
  set(files "")
  set(args ${ARGN})
  list(LENGTH args n)
  if(n EQUAL 0)
    message(FATAL_ERROR "brelt_add_resources: no RESOURCE given")
  endif()
  set(i 0)
  while(i LESS n)
    list(GET args ${i} keyword)
    if(NOT keyword STREQUAL "RESOURCE")
      message(FATAL_ERROR "brelt_add_resources: expected RESOURCE, got ${keyword}")
    endif()
    math(EXPR i1 "${i} + 1")
    math(EXPR i2 "${i} + 2")
    math(EXPR i3 "${i} + 3")
    list(GET args ${i1} rname)
    list(GET args ${i2} rtype)
    list(GET args ${i3} rfile)
    if(NOT IS_ABSOLUTE "${rfile}")
      set(rfile "${CMAKE_CURRENT_SOURCE_DIR}/${rfile}")
    endif()
    list(APPEND entries "${rname}|${rtype}|${rfile}")
    list(APPEND files "${rfile}")
    math(EXPR i "${i} + 4")
  endwhile()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${table}_resources.cpp")
  string(REPLACE ";" "\\;" entries_arg "${entries}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DTABLE=${table}" "-DENTRIES=${entries_arg}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake"
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
