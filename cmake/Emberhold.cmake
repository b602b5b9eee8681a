# emberhold_library(name folder deps...): every .cpp below the folder, found anew on each build,
# so a new file needs no edit here. A folder without sources yet becomes an interface library.
function(emberhold_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# emberhold_executable(name folder deps...): one program from the sources of a folder.
function(emberhold_executable name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# emberhold_programs(folder): each sub-folder is one program named after it, built on the game library.
function(emberhold_programs folder)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*")
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}")
      get_filename_component(name "${dir}" NAME)
      emberhold_executable(${name} ${folder}/${name} emberhold_game)
      set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    endif()
  endforeach()
endfunction()
