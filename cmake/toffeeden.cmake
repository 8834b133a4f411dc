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
      TEST_LIST ${target}_TESTS
      PROPERTIES TIMEOUT 300)
    # The discovery script passes each element of a list property as an argument of its own, which would give the
    # tests only the first variable; a file that CTest reads after the discovered tests sets the whole list.
    set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
    file(WRITE ${env_file} "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${TOFFEEDEN_TEST_ENV}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
  endforeach()
endfunction()
