# Helpers that keep the per-folder build files one line each.

# A static library of every .cpp file in <dir> and its sub-folders; an interface library while the folder has none yet.
function(toffeeden_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test executable per tests/<folder>/<unit>_test.cpp, each test case run by CTest in its own process.
function(toffeeden_tests folder lib)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  foreach(source ${test_sources})
    get_filename_component(unit ${source} NAME_WE)
    set(target test_${folder}_${unit})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${lib} tf_test_support GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${folder})
    gtest_discover_tests(${target}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${TOFFEEDEN_TEST_ENV}" TIMEOUT 300)
  endforeach()
endfunction()
