# brelt_add_resources(TARGET HANDLE_NAME
#                     RESOURCE NAME TYPE FILE [RESOURCE NAME TYPE FILE ...])
#
# Turns files into a resource table compiled into TARGET. The generated source defines
# `const TResourceEntry* <HANDLE_NAME>()` returning the table (ended by an entry with a null
# name), which the module's entry point hands to the module list.
function(brelt_add_resources target table)
  set(entry_args "")
  set(count 0)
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
    # One argument per resource: a list passed in one argument would lose its separators on
    # the way through the shell.
    list(APPEND entry_args "-DENTRY${count}=${rname}|${rtype}|${rfile}")
    math(EXPR count "${count} + 1")
    list(APPEND files "${rfile}")
    math(EXPR i "${i} + 4")
  endwhile()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${table}_resources.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DTABLE=${table}" "-DCOUNT=${count}" ${entry_args}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake"
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
