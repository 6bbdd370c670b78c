# kv_add_folders(dir...): adds the listed sub-folders that exist yet.
# The lists name the project's whole layout in build order; a subsystem's folder
# joins the build when its first sources land.
function(kv_add_folders)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
