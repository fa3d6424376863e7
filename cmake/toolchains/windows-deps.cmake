# The cross builds' third-party libraries, made from Debian's sources with the
# cross compiler (Debian ships neither GoogleTest nor libtiff for MinGW-w64).
# Included by the MinGW-w64 toolchains right after project(VintorX).

# find_package(<name>) answers the targets made here: the redirect folder comes
# before every other search, module mode included.
function(vintorx_redirect_package name note)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}-config.cmake "# ${note}\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}-config-version.cmake
    "set(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
endfunction()

# ---- GoogleTest, from the googletest package's sources ----------------------

set(VINTORX_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
if(NOT EXISTS ${VINTORX_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VINTORX_GOOGLETEST_SOURCE_DIR}: apt-get install googletest")
endif()

set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest on its Windows threads, as in a native Windows build.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${VINTORX_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  if(TARGET ${lib} AND NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()

vintorx_redirect_package(gtest "GoogleTest is built in this tree from ${VINTORX_GOOGLETEST_SOURCE_DIR}")

# ---- libtiff, from Debian's tiff source package ------------------------------

# scripts/windows.sh unpacks it there with apt-get source.
file(GLOB vintorx_tiff_candidates LIST_DIRECTORIES TRUE ${CMAKE_SOURCE_DIR}/build-deps/tiff-*/libtiff)
list(SORT vintorx_tiff_candidates)
list(POP_BACK vintorx_tiff_candidates vintorx_tiff_default)
if(vintorx_tiff_default)
  get_filename_component(vintorx_tiff_default ${vintorx_tiff_default} DIRECTORY)
endif()
set(VINTORX_TIFF_SOURCE_DIR "${vintorx_tiff_default}" CACHE PATH "libtiff sources (Debian source package tiff)")
if(NOT EXISTS "${VINTORX_TIFF_SOURCE_DIR}/libtiff/tiffio.h")
  message(FATAL_ERROR "No libtiff sources found (VINTORX_TIFF_SOURCE_DIR='${VINTORX_TIFF_SOURCE_DIR}'). "
    "scripts/windows.sh fetches them into build-deps/ with apt-get source tiff.")
endif()

find_library(VINTORX_ZLIB_STATIC NAMES libz.a)
find_path(VINTORX_ZLIB_INCLUDE_DIR zlib.h)
if(NOT VINTORX_ZLIB_STATIC OR NOT VINTORX_ZLIB_INCLUDE_DIR)
  message(FATAL_ERROR "No static zlib for ${VINTORX_MINGW_TRIPLE}: apt-get install libz-mingw-w64-dev")
endif()

set(vintorx_tiff_build ${CMAKE_BINARY_DIR}/_deps/tiff-build)
set(vintorx_tiff_prefix ${CMAKE_BINARY_DIR}/_deps/tiff)
set(vintorx_tiff_stamp ${vintorx_tiff_prefix}/built-from.txt)
set(vintorx_tiff_origin "${VINTORX_TIFF_SOURCE_DIR} ${CMAKE_CXX_COMPILER}")
set(vintorx_tiff_built "")
if(EXISTS ${vintorx_tiff_stamp})
  file(READ ${vintorx_tiff_stamp} vintorx_tiff_built)
endif()

function(vintorx_run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "libtiff ${what} failed:\n${out}")
  endif()
endfunction()

if(NOT vintorx_tiff_built STREQUAL vintorx_tiff_origin)
  message(STATUS "Building libtiff from ${VINTORX_TIFF_SOURCE_DIR}")
  file(REMOVE_RECURSE ${vintorx_tiff_build} ${vintorx_tiff_prefix})
  # Only the codecs that need nothing beyond zlib; the library is linked into the host DLL.
  vintorx_run_step(configure ${CMAKE_COMMAND} -S ${VINTORX_TIFF_SOURCE_DIR} -B ${vintorx_tiff_build}
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${vintorx_tiff_prefix} -DBUILD_SHARED_LIBS=OFF
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF
    -Dzlib=ON -DZLIB_LIBRARY=${VINTORX_ZLIB_STATIC} -DZLIB_INCLUDE_DIR=${VINTORX_ZLIB_INCLUDE_DIR}
    -Dlibdeflate=OFF -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF
    -Dpixarlog=ON -Dsphinx=OFF)
  vintorx_run_step(build ${CMAKE_COMMAND} --build ${vintorx_tiff_build} --parallel)
  vintorx_run_step(install ${CMAKE_COMMAND} --install ${vintorx_tiff_build})
  file(WRITE ${vintorx_tiff_stamp} "${vintorx_tiff_origin}")
endif()

# The static library needs zlib wherever it is linked, and a DLL that links it
# keeps its symbols to itself.
add_library(TIFF::TIFF STATIC IMPORTED GLOBAL)
set_target_properties(TIFF::TIFF PROPERTIES
  IMPORTED_LOCATION ${vintorx_tiff_prefix}/lib/libtiff.a
  INTERFACE_INCLUDE_DIRECTORIES ${vintorx_tiff_prefix}/include
  INTERFACE_LINK_LIBRARIES ${VINTORX_ZLIB_STATIC}
  INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libtiff.a:libz.a")
vintorx_redirect_package(tiff "libtiff is built in this tree from ${VINTORX_TIFF_SOURCE_DIR}")

# ---- nlohmann/json: header-only, Debian's headers serve any target ------------

# Only its own folder on the include path: /usr/include would hide MinGW's headers.
set(VINTORX_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann/json headers (Debian package nlohmann-json3-dev)")
if(NOT EXISTS ${VINTORX_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "No nlohmann/json headers in ${VINTORX_JSON_HEADERS}: apt-get install nlohmann-json3-dev")
endif()
set(vintorx_json_include ${CMAKE_BINARY_DIR}/_deps/json/include)
file(MAKE_DIRECTORY ${vintorx_json_include})
file(CREATE_LINK ${VINTORX_JSON_HEADERS} ${vintorx_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${vintorx_json_include})
vintorx_redirect_package(nlohmann_json "nlohmann/json headers from ${VINTORX_JSON_HEADERS}")

# ---- checks of the built binaries, as tests ----------------------------------

# Modules and programs must run on a Windows machine as they are: no MinGW runtime
# DLLs; a plug-in module exports c4d_main alone and stands in its plug-in folder
# with res/ beside it.
function(vintorx_collect_binaries dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    if(NOT sub MATCHES "^${VINTORX_GOOGLETEST_SOURCE_DIR}")
      vintorx_collect_binaries(${sub} more)
      list(APPEND found ${more})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vintorx_add_binary_checks)
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(module_file VintorX.cdl64)
  else()
    set(module_file VintorX.cdl)
  endif()
  set(host_dlls "")
  foreach(flavour ${VINTORX_FLAVOURS})
    string(APPEND host_dlls ",libc4dhost_${flavour}.dll")
  endforeach()
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check-windows-binary.cmake)
  vintorx_collect_binaries(${CMAKE_SOURCE_DIR} binaries)
  foreach(t IN LISTS binaries)
    set(checks "-DALLOWED_DLLS=${host_dlls}")
    foreach(flavour ${VINTORX_FLAVOURS})
      if(t STREQUAL "VintorX_${flavour}")
        set(checks -DALLOWED_DLLS=libc4dhost_${flavour}.dll -DEXPORTS=c4d_main
          -DEXPECT_PATH=${VINTORX_PLUGIN_ROOT}/${flavour}/VintorX/${module_file} -DRES_SOURCE=${CMAKE_SOURCE_DIR}/res)
      endif()
    endforeach()
    add_test(NAME windows.binary.${t}
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DBINARY=$<TARGET_FILE:${t}> ${checks} -P ${script})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vintorx_add_binary_checks)
