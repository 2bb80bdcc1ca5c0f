include(${CMAKE_CURRENT_LIST_DIR}/PostgresFixture.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PageFonts.cmake)

# One static library per module: every .cpp in its folders belongs to it, so adding a file needs no
# CMake edit. DIRS are single folders; TREES are folders with everything below them, so a new
# subfolder needs no edit either. A module with no sources yet becomes an interface library.
# DEPS are what the module's code includes or calls; the include check holds it to them.
function(anvil_module target)
  cmake_parse_arguments(M "" "" "DIRS;TREES;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS M_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  anvil_module_folders(${target} ${M_DIRS} ${M_TREES})
  set_property(GLOBAL APPEND PROPERTY ANVIL_MODULES ${target})
  set_property(GLOBAL PROPERTY ANVIL_DIRS_${target} ${M_DIRS})
  set_property(GLOBAL PROPERTY ANVIL_TREES_${target} ${M_TREES})
  set_property(GLOBAL PROPERTY ANVIL_DEPS_${target} ${M_DEPS})
endfunction()

# The folders whose headers depending on target lets one include (for a group of modules, such as
# `engine`, its common parent folder).
function(anvil_module_folders target)
  set_property(GLOBAL PROPERTY ANVIL_FOLDERS_${target} ${ARGN})
endfunction()

# Writes the rules of the include check: for each module, the folders it owns and the folders it may
# include from (its own and those of its DEPS that are modules). Call once every module is declared.
function(anvil_write_include_rules file)
  get_property(modules GLOBAL PROPERTY ANVIL_MODULES)
  set(text "")
  foreach(module IN LISTS modules)
    get_property(dirs GLOBAL PROPERTY ANVIL_DIRS_${module})
    get_property(trees GLOBAL PROPERTY ANVIL_TREES_${module})
    get_property(deps GLOBAL PROPERTY ANVIL_DEPS_${module})
    get_property(allowed GLOBAL PROPERTY ANVIL_FOLDERS_${module})
    foreach(dep IN LISTS deps)
      get_property(folders GLOBAL PROPERTY ANVIL_FOLDERS_${dep})
      list(APPEND allowed ${folders})
    endforeach()
    string(REPLACE ";" "," dirs "${dirs}")
    string(REPLACE ";" "," trees "${trees}")
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND text "${module}|${dirs}|${trees}|${allowed}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# One GoogleTest executable per test folder, with the libraries it links.
include(GoogleTest)
function(anvil_test target dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ANVIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A parameterised test is named by its suite's name generator alone, without a dump of its value.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER -${ANVIL_POSTGRES_TESTS}
                       PROPERTIES TIMEOUT 300)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER ${ANVIL_POSTGRES_TESTS}
                       PROPERTIES TIMEOUT 300 ${ANVIL_POSTGRES_PROPERTIES})
endfunction()
