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

# Precompiled headers: the Qt and standard headers most sources read, parsed
# once per build instead of once per file. Two sets, so that a library below
# the UI still cannot see Qt Widgets; every library reuses the set its
# dependencies allow (the compile options match, the Qt module defines do not
# appear in these headers).
set(WZ_PCH_CORE
  <algorithm> <array> <cmath> <functional> <memory> <optional> <tuple> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QRegularExpression> <QSet> <QString> <QStringList>)
set(WZ_PCH_WIDGETS ${WZ_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFormLayout> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton>
  <QSpinBox> <QVBoxLayout>)
foreach(set core widgets)
  add_library(wz_pch_${set} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_${set}.cpp)
  set_target_properties(wz_pch_${set} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endforeach()
target_link_libraries(wz_pch_core PRIVATE Qt6::Core)
target_link_libraries(wz_pch_widgets PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(wz_pch_core PRIVATE ${WZ_PCH_CORE})
target_precompile_headers(wz_pch_widgets PRIVATE ${WZ_PCH_WIDGETS})

# The set a library may use: Widgets when it or a library it depends on
# links Qt Widgets.
function(wz_use_pch name deps libs)
  set(pch wz_pch_core)
  if(libs MATCHES "Qt6::Widgets")
    set(pch wz_pch_widgets)
  endif()
  # Through groups such as core, an interface library of libraries.
  set(todo ${deps})
  while(todo)
    list(POP_FRONT todo d)
    if(NOT TARGET ${d})
      continue()
    endif()
    get_target_property(dep_pch ${d} WZ_PCH)
    if(dep_pch STREQUAL "wz_pch_widgets")
      set(pch wz_pch_widgets)
    elseif(NOT dep_pch)
      get_target_property(members ${d} INTERFACE_LINK_LIBRARIES)
      if(members)
        list(APPEND todo ${members})
      endif()
    endif()
  endwhile()
  set_property(TARGET ${name} PROPERTY WZ_PCH ${pch})
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
endfunction()

# wz_library(name DIRS folder... [DEPS library...] [PUBLIC_LIBS ...]
#            [PRIVATE_LIBS ...] [NO_UNITY]): a static library of the given
# folders. Third-party libraries go PRIVATE unless the library's headers show
# them. Its sources are compiled six to a unit, as the tests are: helpers in
# an anonymous namespace or static need names of their own per library.
# NO_UNITY leaves a library whose files cannot share a unit out.
function(wz_library name)
  cmake_parse_arguments(WZ "NO_UNITY" "" "DIRS;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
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
    if(NOT WZ_NO_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    endif()
  else()
    # No code yet: a header-only stand-in keeps the dependency graph intact.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${WZ_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${deps} ${WZ_PUBLIC_LIBS})
  endif()
  wz_use_pch(${name} "${deps}" "${WZ_PUBLIC_LIBS};${WZ_PRIVATE_LIBS}")
endfunction()

# A subsystem folder as one library; DEPS are the subsystems it may use
# (ARCHITECTURE.md lists them).
function(wz_subsystem name)
  cmake_parse_arguments(WZ "NO_UNITY" "" "DEPS;LIBS" ${ARGN})
  set(no_unity)
  if(WZ_NO_UNITY)
    set(no_unity NO_UNITY)
  endif()
  wz_library(${name} DIRS ${name} DEPS ${WZ_DEPS} PUBLIC_LIBS ${WZ_LIBS} ${no_unity})
endfunction()
