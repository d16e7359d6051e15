# The page's content pack is written by the link, so the link has to wait on every file the pack
# carries: each built content file but the sounds, which lie beside the page. The glob is read
# again at each build, so that a file added to the content or gone from it repacks it too.
function(course_web_pack_depends target assets)
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${assets}/*")
  list(FILTER packed EXCLUDE REGEX "\\.opus$")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()
