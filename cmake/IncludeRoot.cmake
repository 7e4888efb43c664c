# Each library sees only its own headers and those of the libraries it links. The sources include
# headers as "core/glyph_plane.h" or "ui/main_window.h"; instead of putting the source tree's root
# on the include path, which would let any folder include any other, every library gets a root of
# its own that holds a single link to its folder. A core file that includes "ui/..." or "cli/..."
# then fails to compile, as the layering core <- cli and core <- ui <- app demands.
function(dotforge_include_root target folder)
  set(_root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${_root})
  if(NOT EXISTS ${_root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()
