# Each library sees only its own headers and those of the libraries it links. The sources include
# headers as "core/glyph/glyph_plane.h" or "ui/window/main_window.h"; instead of putting the source
# tree's root on the include path, which would let any folder include any other, every library gets
# a root of its own that holds a single link to its folder. A core file that includes "ui/..." or
# "cli/..." then fails to compile, as the layering core <- cli and core <- ui <- app demands.
function(dotforge_include_root target folder)
  set(_root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${_root})
  if(NOT EXISTS ${_root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()

# The same for a library whose folders keep an internal part: the library itself compiles with its
# whole folder, but what links it sees a root that holds links to the listed public headers alone,
# so that "core/hex/internal/..." is not found from ui/ or cli/. The tests of the library take its
# whole folder through the interface target <target>_internals.
function(dotforge_public_headers target folder)
  set(_whole ${PROJECT_BINARY_DIR}/include-roots/${folder}-whole)
  set(_public ${PROJECT_BINARY_DIR}/include-roots/${folder}-public)
  file(MAKE_DIRECTORY ${_whole})
  if(NOT EXISTS ${_whole}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_whole}/${folder} SYMBOLIC)
  endif()
  file(REMOVE_RECURSE ${_public})
  foreach(_header IN LISTS ARGN)
    get_filename_component(_dir ${_public}/${folder}/${_header} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${_header} ${_public}/${folder}/${_header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${_whole} INTERFACE ${_public})
  add_library(${target}_internals INTERFACE)
  add_library(dotforge::${folder}_internals ALIAS ${target}_internals)
  target_include_directories(${target}_internals INTERFACE ${_whole})
  target_link_libraries(${target}_internals INTERFACE ${target})
endfunction()

# The same for a library of the window's folders: ui/<folder> alone under a root of its own, so
# that a widget that includes "ui/window/..." fails to compile, as the layering text <- document
# <- views <- widgets <- controllers <- window demands.
function(dotforge_ui_include_root target folder)
  set(_root ${PROJECT_BINARY_DIR}/include-roots/ui-${folder})
  file(MAKE_DIRECTORY ${_root}/ui)
  if(NOT EXISTS ${_root}/ui/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/ui/${folder} ${_root}/ui/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()
