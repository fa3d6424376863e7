# The compiler's usual warnings for the project's own code (GCC, Clang, MinGW-w64).
#
# Included by the top-level CMakeLists.txt after project(): the options are the
# top directory's, so they reach every target of this tree's own folders but not
# the third-party builds, which are made before this point (GoogleTest's source
# folder, added by the Windows toolchains during project()) or by a configure of
# their own (libtiff); Google Benchmark and the Linux GoogleTest come prebuilt.
#
#   VINTORX_WERROR  warnings fail the build. Off by default, as a newer compiler than
#                   the one this tree is kept clean with may warn where it does not;
#                   CI turns it on through the environment variable of the same name,
#                   which, when set, decides for that configure and leaves the cache as
#                   it was.
option(VINTORX_WERROR "Treat the compiler's warnings as errors in the project's own targets" OFF)
set(vintorx_werror ${VINTORX_WERROR})
if(DEFINED ENV{VINTORX_WERROR})
  set(vintorx_werror "$ENV{VINTORX_WERROR}")
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # C and C++ only: the Windows resource compiler takes the directory's options too.
  # -Wpedantic as well: the plug-in must also build with compilers that take no GNU extensions.
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic>")
  if(vintorx_werror)
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Werror>")
  endif()
endif()
