# The engine sees only its own headers: its include root is a folder holding nothing but a link named
# "engine", so an engine file that includes a game header fails to compile instead of linking by luck.
set(ARCFALL_ENGINE_INCLUDE "${CMAKE_BINARY_DIR}/engine_include")
file(MAKE_DIRECTORY "${ARCFALL_ENGINE_INCLUDE}")
if(NOT EXISTS "${ARCFALL_ENGINE_INCLUDE}/engine")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/engine" "${ARCFALL_ENGINE_INCLUDE}/engine" SYMBOLIC)
endif()

# arcfall_engine_library(<folder> [DEPS targets...]) builds src/engine/<folder> as arcfall_<folder>.
function(arcfall_engine_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/${folder}/*.cpp")
  if(sources)
    add_library(arcfall_${folder} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder with headers only so far.
    add_library(arcfall_${folder} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(arcfall_${folder} ${scope} "${ARCFALL_ENGINE_INCLUDE}")
  target_link_libraries(arcfall_${folder} ${scope} ${ARG_DEPS})
endfunction()

# arcfall_test(<name> <test folder> LIBS targets...) makes one GoogleTest executable from tests/<folder>.
function(arcfall_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} arcfall_testhost GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ARCFALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                ARCFALL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests pick SDL's dummy video and sound drivers themselves (TestHost), so no display or sound
  # card is needed however they are started.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# arcfall_bench(<name> LIBS targets...) makes a Google Benchmark executable from bench/<name>.cpp.
function(arcfall_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(source "${CMAKE_SOURCE_DIR}/bench/${name}.cpp")
  if(NOT EXISTS "${source}")
    return()
  endif()
  add_executable(${name} "${source}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE ARCFALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
