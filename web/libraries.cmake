# The libraries of the browser build, from the prefix that scripts/build-web-deps fills, under
# the same target names as the desktop build's, so that src/ links the same way.
set(COURSE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/build-web-deps installed the browser build's libraries")
set(ENV{PKG_CONFIG_LIBDIR} "${COURSE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

# name: the desktop build's target suffix; then the pkg-config modules behind it. Static
# linking needs each module's private requirements too.
function(course_web_library name)
  pkg_check_modules(${name} REQUIRED ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${${name}_STATIC_INCLUDE_DIRS})
  target_compile_options(PkgConfig::${name} INTERFACE ${${name}_STATIC_CFLAGS_OTHER})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_STATIC_LDFLAGS})
endfunction()

# The SDL2_ttf and SDL2_image builds install no pkg-config files; their libraries lie beside
# SDL's, and their own requirements have files of their own.
course_web_library(SDL2 sdl2 freetype2 libpng16 zlib)
target_link_libraries(PkgConfig::SDL2 INTERFACE "${COURSE_WEB_PREFIX}/lib/libSDL2_ttf.a"
                                                "${COURSE_WEB_PREFIX}/lib/libSDL2_image.a")
course_web_library(OPUSFILE opusfile)
course_web_library(PNG libpng16 zlib)
course_web_library(ZLIB zlib)
add_library(ZLIB::ZLIB INTERFACE IMPORTED GLOBAL)
target_link_libraries(ZLIB::ZLIB INTERFACE PkgConfig::ZLIB)
course_web_library(SOXR soxr)
# The slowed repeat stretches speech with SoundTouch here (the archive serves no source of the
# desktop's stretcher).
course_web_library(SOUNDTOUCH soundtouch)
set(COURSE_SPEECH_STRETCHER_SOURCE platform/sdl/speech_stretcher_soundtouch.cpp)
set(COURSE_SPEECH_STRETCHER_LIBRARY PkgConfig::SOUNDTOUCH)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${COURSE_WEB_PREFIX}/include")
