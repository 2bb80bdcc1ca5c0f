# The libraries of the browser build, built by scripts/web from Debian's source packages into one
# prefix (ANVIL_WEB_DEPS), under the names the desktop build finds them by, so the modules link the
# same targets on both.
set(ANVIL_WEB_DEPS "" CACHE PATH "The prefix scripts/web built the browser build's libraries into")
if(NOT EXISTS "${ANVIL_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ANVIL_WEB_DEPS (${ANVIL_WEB_DEPS}) holds no built libraries: build with scripts/web --build")
endif()

function(anvil_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes ${ANVIL_WEB_DEPS}/include)
  foreach(dir IN LISTS L_INCLUDES)
    list(APPEND includes ${ANVIL_WEB_DEPS}/include/${dir})
  endforeach()
  set(libs)
  foreach(lib IN LISTS L_LIBS)
    list(APPEND libs ${ANVIL_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

anvil_web_library(SQLite::SQLite3 LIBS sqlite3)
anvil_web_library(nlohmann_json::nlohmann_json)
anvil_web_library(box2d::box2d LIBS box2d)
# SDL2_ttf before what it uses, as a static link wants.
anvil_web_library(PkgConfig::SDL2 LIBS SDL2_ttf harfbuzz freetype SDL2 INCLUDES SDL2)
anvil_web_library(PkgConfig::PNG LIBS png z)
anvil_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES imgui)
# Pictures come rasterised with the page.
add_library(rsvg_headers INTERFACE)
# Transfers go through the browser's fetch.
add_library(curl_headers INTERFACE)
