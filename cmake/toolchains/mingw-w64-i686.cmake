# Windows x86 with Debian's MinGW-w64 cross compiler; programs run under wine
# in a 32-bit prefix (WINEARCH=win32).
set(VINTORX_MINGW_TRIPLE i686-w64-mingw32)
set(VINTORX_WINEARCH win32)
set(CMAKE_SYSTEM_PROCESSOR X86)
# Reals are computed at their own width, as on every other target: the x87 unit's
# 80-bit intermediates would change the generator's results.
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
