# aula_existing_dirs(OUT DIR...): the DIRs (below the source folder) that exist, in order. The
# source folder itself is a configure dependency, so a folder made later is picked up.
function(aula_existing_dirs out)
  set(found)
  foreach(dir ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
      list(APPEND found ${dir})
    endif()
  endforeach()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# aula_library(NAME DIRS ... DEPS ...): every .cpp below DIRS except tests, fuzz targets and main.cpp.
function(aula_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "(_test\\.cpp|/main\\.cpp|/fuzz/.*)$")
  add_library(${name} STATIC ${srcs})
  set_property(GLOBAL APPEND PROPERTY AULA_REGISTERING_SOURCES ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE
    <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <optional>)
  set_property(GLOBAL APPEND PROPERTY AULA_LIBRARIES ${name})
endfunction()

# Types register themselves from static initialisers, so every library is linked whole.
function(aula_link target)
  get_property(libs GLOBAL PROPERTY AULA_LIBRARIES)
  foreach(lib ${ARGN})
    if(lib IN_LIST libs)
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# aula_tests(NAME DIR LIBS ...): every *_test.cpp below DIR in one GoogleTest executable.
function(aula_tests name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  # Every test executable checks that each registration in its sources and its libraries' sources
  # ran (cmake/RegistrationCheck_test.cpp); the count is made again whenever a source changes.
  get_property(lib_srcs GLOBAL PROPERTY AULA_REGISTERING_SOURCES)
  set(counted ${lib_srcs} ${srcs})
  set(list_file ${CMAKE_BINARY_DIR}/${name}_registering_sources.txt)
  set(count_file ${CMAKE_BINARY_DIR}/${name}_registrations.cpp)
  file(WRITE ${list_file} "${counted}")
  add_custom_command(OUTPUT ${count_file}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DOUT=${count_file} -P ${CMAKE_SOURCE_DIR}/cmake/CountRegistrations.cmake
    DEPENDS ${counted} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CountRegistrations.cmake VERBATIM)
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/cmake/RegistrationCheck_test.cpp ${count_file})
  aula_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector> <memory>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

