# Helpers shared by the CMakeLists of the tree.

# game_library(NAME DIR [DEPS...]): a static library of every .cpp in DIR (recursively),
# with the tree's root as include root, so includes read "engine/World.hpp".
function(game_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE project_warnings PUBLIC ${ARGN})
endfunction()

# game_test(NAME DIR [DEPS...]): one GoogleTest program of every *_test.cpp in DIR; each test
# runs as its own ctest case, with the fixtures folder in GAME_TEST_DATA.
function(game_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE project_warnings ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # The code under test keeps the build's optimisation; the tests themselves need little of it,
  # and compile in two thirds of the time at -O1 (a 2-core machine builds every preset).
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${name} PRIVATE
    GAME_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# game_benchmark(NAME SOURCES... LIBS...) is plain add_executable + benchmark::benchmark_main.
function(game_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE project_warnings benchmark::benchmark)
endfunction()

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt.
function(add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
