# The files the page's content pack carries: each built content file but the sounds, which lie
# beside the page. The pack is made again when any of them changes; the glob is read again at each
# build, so that a file added to the content or gone from it repacks it too.
function(course_web_packed_files out assets)
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${assets}/*")
  list(FILTER packed EXCLUDE REGEX "\\.opus$")
  set(${out} ${packed} PARENT_SCOPE)
endfunction()
