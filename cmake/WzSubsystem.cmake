# One static library per subsystem folder. Sources are globbed so that a new
# file joins its library without a CMake edit; CONFIGURE_DEPENDS re-globs on
# every build.
function(wz_subsystem name)
  cmake_parse_arguments(WZ "" "" "DEPS;LIBS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(deps)
  foreach(d IN LISTS WZ_DEPS)
    if(TARGET ${d})
      list(APPEND deps ${d})
    endif()
  endforeach()
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${deps} ${WZ_LIBS})
  else()
    # No code yet: a header-only stand-in keeps the dependency graph intact.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${deps} ${WZ_LIBS})
  endif()
endfunction()

# A GoogleTest executable from every *_test.cpp under tests/<name>/. Each test
# case becomes its own CTest test, run against the fixture's database server.
# Tests that need a fixed database name (the master database WZUNO2003, the
# sample company WZUNODAT001) go in *_serial_test.cpp files: they make a
# second executable whose tests hold the resource lock "master", so they
# never run at the same time as each other; every other test uses databases
# of its own and runs in parallel.
function(wz_test_executable target subsystem sources lock)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${subsystem} wz_testsupport ${ARGN})
  # The environment goes through env(1): gtest_discover_tests splits an
  # ENVIRONMENT list into separate properties and would keep only the first.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;WZUNO_TEST_DB_DIR=${WZ_TEST_DB_DIR};QT_QPA_PLATFORM=offscreen;WZUNO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set(props FIXTURES_REQUIRED wzdb TIMEOUT 300)
  if(lock)
    list(APPEND props RESOURCE_LOCK ${lock})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

function(wz_test_suite name)
  cmake_parse_arguments(WZ "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*.h)
  set(serial ${sources})
  list(FILTER sources EXCLUDE REGEX "_serial_test\\.cpp$")
  list(FILTER serial INCLUDE REGEX "(_serial_test\\.cpp|\\.h)$")
  if(sources MATCHES "_test\\.cpp")
    wz_test_executable(${name}_tests ${name} "${sources}" "" ${WZ_LIBS})
  endif()
  if(serial MATCHES "_serial_test\\.cpp")
    wz_test_executable(${name}_serial_tests ${name} "${serial}" master ${WZ_LIBS})
  endif()
endfunction()
