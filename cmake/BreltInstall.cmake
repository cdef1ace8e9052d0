# cmake --install: the program with what it loads from its own folder (the platform's
# libraries, the packages and the windows' library) in lib/brelt-designer, where the program
# finds them beside itself as it does in the build tree; bin/brelt-designer a link to it; the
# manual page and the bash and zsh completions where man and the shells look for them.
#
#   brelt_install()    once, at the end, after every target
include(GNUInstallDirs)

function(brelt_install)
  set(private ${CMAKE_INSTALL_LIBDIR}/brelt-designer)
  # Every shared library of a layer is one the program or a package loads; the fixture
  # packages of the tests are no layer.
  get_property(layers GLOBAL PROPERTY BRELT_LAYER_TARGETS)
  set(targets brelt-designer brelt_windows_library)
  foreach(target IN LISTS layers)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND targets ${target})
    endif()
  endforeach()
  install(TARGETS ${targets} RUNTIME DESTINATION ${private} LIBRARY DESTINATION ${private})

  # The link is relative, so that the tree may be installed under any prefix and moved.
  file(RELATIVE_PATH target /${CMAKE_INSTALL_BINDIR} /${private}/brelt-designer)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/brelt-designer -> ${target}\")
    file(CREATE_LINK \"${target}\" \"\${bin}/brelt-designer\" SYMBOLIC)")

  install(FILES ${BRELT_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${BRELT_BASH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${BRELT_ZSH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endfunction()
