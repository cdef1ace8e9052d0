# The layers of the house. Each layer is a folder with its own library target, and its target's
# links are the arrows: a layer's code may include its own folder and the folders of the layers
# that its target links, directly or through them, and nothing else.
#
#   brelt_layer(TARGET FOLDER)        after the target's target_link_libraries
#   brelt_write_layers(FILE)          once, at the end: one line per layer, "FOLDER: FOLDER..."
#
# scripts/check-layers.sh checks every include of the tree against that file, so that the order
# is written once, in the links, and a file that includes a higher layer fails the tests. A
# layer that links Qt (a Qt6:: target) reaches the pseudo-folder <Qt> too: only such a layer may
# include a Qt header.

function(brelt_layer target folder)
  set_property(GLOBAL APPEND PROPERTY BRELT_LAYER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY BRELT_LAYER_FOLDER ${folder})
endfunction()

# The folders of the layers that TARGET reaches through its links, into OUT.
function(_brelt_layer_reach target out)
  set(reach "")
  set(queue ${target})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^Qt6::")
        list(APPEND reach "<Qt>")
      endif()
      if(TARGET ${link})
        get_target_property(folder ${link} BRELT_LAYER_FOLDER)
        if(folder)
          list(APPEND reach ${folder})
        endif()
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(brelt_write_layers file)
  get_property(targets GLOBAL PROPERTY BRELT_LAYER_TARGETS)
  set(text "# Written by cmake/BreltLayers.cmake: each layer's folder and the folders it may include.\n")
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} BRELT_LAYER_FOLDER)
    _brelt_layer_reach(${target} reach)
    list(REMOVE_ITEM reach ${folder})
    list(JOIN reach " " allowed)
    string(APPEND text "${folder}: ${allowed}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
