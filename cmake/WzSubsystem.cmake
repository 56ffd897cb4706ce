# Libraries of the system. Each library is built from whole folders of the
# checkout; its sources are globbed so that a new file joins its library
# without a CMake edit (CONFIGURE_DEPENDS re-globs on every build).
#
# The include path of a library holds only its own folders and, through its
# dependencies, theirs: every library gets an include root of its own in the
# build tree (include/<library>/) with links to its folders, and the checkout
# itself is on nobody's path. An #include of a folder the library may not use
# does not compile.

# Links each folder of a library into its include root, so that
# "core/sql/x.h" resolves only where core/sql is granted.
function(wz_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(dir IN LISTS ARGN)
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(WZ_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# wz_library(name DIRS folder... [DEPS library...] [PUBLIC_LIBS ...]
#            [PRIVATE_LIBS ...]): a static library of the given folders.
# Third-party libraries go PRIVATE unless the library's headers show them.
function(wz_library name)
  cmake_parse_arguments(WZ "" "" "DIRS;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS WZ_DIRS)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
         ${CMAKE_SOURCE_DIR}/${dir}/*.ui ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${dir_sources})
  endforeach()
  set(deps)
  foreach(d IN LISTS WZ_DEPS)
    if(TARGET ${d})
      list(APPEND deps ${d})
    endif()
  endforeach()
  wz_include_root(${name} ${WZ_DIRS})
  if(sources MATCHES "\\.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${WZ_INCLUDE_ROOT})
    target_link_libraries(${name} PUBLIC ${deps} ${WZ_PUBLIC_LIBS} PRIVATE ${WZ_PRIVATE_LIBS})
  else()
    # No code yet: a header-only stand-in keeps the dependency graph intact.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${WZ_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${deps} ${WZ_PUBLIC_LIBS})
  endif()
endfunction()

# A subsystem folder as one library; DEPS are the subsystems it may use
# (ARCHITECTURE.md lists them).
function(wz_subsystem name)
  cmake_parse_arguments(WZ "" "" "DEPS;LIBS" ${ARGN})
  wz_library(${name} DIRS ${name} DEPS ${WZ_DEPS} PUBLIC_LIBS ${WZ_LIBS})
endfunction()
