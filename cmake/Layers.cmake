# The repository root, wherever the including project sits (the fuzz tree includes this file too).
get_filename_component(TOWER_LAYERS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Each layer is reachable only through an include root that holds that layer alone, so that
# "#include \"engine/...\"" works where the engine is linked and an upward include does not build.
function(tower_layer_include_root target layer)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${TOWER_LAYERS_ROOT}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Sources of a layer folder, picked up as they are added.
function(tower_collect_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
