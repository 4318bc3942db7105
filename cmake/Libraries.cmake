# kv_library(): one static library of the engine or of the tools, with an include root of its
# own. The root is a folder in the build tree that holds symbolic links to the library's own
# folders (or single headers) and nothing else, so a source sees only the headers of its own
# library and of the libraries it declares in DEPENDS: an include that climbs to a higher
# floor, or reaches sideways to a library it does not depend on, fails to compile.
#
#   kv_library(kv_graphics
#     FOLDERS graphics            folders (or headers) below ROOT that the library exports
#     SOURCES a.cpp b.cpp         sources, relative to the calling folder
#     DEPENDS kv_script ...       libraries whose headers the library and its users may include
#     PRIVATE_DEPENDS PkgConfig::LIBPNG)   libraries only the library itself links
#
# ROOT is src/ unless given (the tools give tools/). FOLDERS defaults to the calling folder.
function(kv_library name)
  cmake_parse_arguments(ARG "" "ROOT" "FOLDERS;SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT ARG_ROOT)
    set(ARG_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  if(NOT ARG_FOLDERS)
    file(RELATIVE_PATH ARG_FOLDERS ${ARG_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(folder ${ARG_FOLDERS})
    if(NOT EXISTS ${ARG_ROOT}/${folder})
      message(FATAL_ERROR "${name} exports ${folder}, which is not in ${ARG_ROOT}")
    endif()
    get_filename_component(parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${ARG_ROOT}/${folder} ${include_root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE kv_warnings ${ARG_PRIVATE_DEPENDS})
endfunction()
