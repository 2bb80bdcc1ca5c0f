# The game as a browser page: ANVIL_WEB_PAGE_DIR/index.html with its script, its WebAssembly and its
# data (the pictures, rasterised on the host by the desktop build at the sizes its game draws them
# at, and the fonts).
set(ANVIL_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(ANVIL_PICTURES_TOOL "" CACHE FILEPATH "The desktop build's anvil-pictures, which rasterises the pictures")
set(ANVIL_DESKTOP_GAME "" CACHE FILEPATH "The desktop build's anvil, whose headless game tells the sizes pictures are drawn at")
foreach(tool ANVIL_PICTURES_TOOL ANVIL_DESKTOP_GAME)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} (${${tool}}) is not there: build with scripts/web --build")
  endif()
endforeach()

set(pictures ${CMAKE_CURRENT_BINARY_DIR}/pictures)
file(GLOB_RECURSE picture_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg ${CMAKE_SOURCE_DIR}/assets/*.png)
file(GLOB picture_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/scripts/*.txt)
add_custom_command(OUTPUT ${pictures}.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/web/pack-pictures ${ANVIL_DESKTOP_GAME} ${ANVIL_PICTURES_TOOL} ${CMAKE_SOURCE_DIR}/assets ${pictures}
  COMMAND ${CMAKE_COMMAND} -E touch ${pictures}.stamp
  DEPENDS ${picture_sources} ${picture_scripts} ${ANVIL_PICTURES_TOOL} ${ANVIL_DESKTOP_GAME}
          ${CMAKE_SOURCE_DIR}/web/pack-pictures ${CMAKE_SOURCE_DIR}/web/picture-sizes
  COMMENT "Rasterising the pictures for the page")
add_custom_target(anvil_web_pictures DEPENDS ${pictures}.stamp)

# The fonts cut down to what the game shows (cmake/PageFonts.cmake), packed at the paths the game
# opens them by (engine/render/FontLibrary.h).
set(page_fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts)
list(TRANSFORM ANVIL_TEXT_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE text_globs)
list(TRANSFORM ANVIL_TEXT_FOLDERS APPEND /*.h OUTPUT_VARIABLE header_globs)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${text_globs} ${header_globs})
add_custom_command(OUTPUT ${page_fonts}.stamp
  COMMAND ${ANVIL_SUBSET_FONTS} ${page_fonts}
  COMMAND ${CMAKE_COMMAND} -E touch ${page_fonts}.stamp
  DEPENDS ${ANVIL_PAGE_FONTS} ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${text_sources}
  COMMENT "Cutting the fonts down to the game's texts")
add_custom_target(anvil_web_fonts DEPENDS ${page_fonts}.stamp)
set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
# Reads the browser store before main() (engine/store/IndexedDbStore.h).
set(store_script ${CMAKE_SOURCE_DIR}/engine/store/IndexedDbStore.js)
set(library_functions ${CMAKE_SOURCE_DIR}/web/library-functions.json)

add_executable(anvil WebMain.cpp)
target_link_libraries(anvil PRIVATE anvil_app)
add_dependencies(anvil anvil_web_pictures anvil_web_fonts)
set_target_properties(anvil PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${ANVIL_WEB_PAGE_DIR}
                                       LINK_DEPENDS "${pictures}.stamp;${page_fonts}.stamp;${shell};${store_script};${library_functions}")
# SHELL: keeps the repeated option, which CMake would otherwise fold into one.
set(preload "SHELL:--preload-file ${pictures}@/assets")
foreach(font IN LISTS ANVIL_PAGE_FONTS)
  get_filename_component(name ${font} NAME)
  list(APPEND preload "SHELL:--preload-file ${page_fonts}/${name}@${font}")
endforeach()
target_link_options(anvil PRIVATE ${preload} --shell-file ${shell} --pre-js ${store_script} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
                    -sENVIRONMENT=web -sMINIFY_HTML=0
                    # the page's script as written: 3.1.6's script optimiser breaks destructuring in for-of
                    -O1
                    # what SDL's sound and the page's seed call from the page's script
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions})
# The tab's icon: the desktop's.
add_custom_command(TARGET anvil POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/packaging/com.hammeranvil.game.svg ${ANVIL_WEB_PAGE_DIR}/icon.svg)
