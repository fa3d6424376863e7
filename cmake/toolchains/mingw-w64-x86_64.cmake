# Windows x64 with Debian's MinGW-w64 cross compiler; programs run under wine
# in a 64-bit prefix.
set(VINTORX_MINGW_TRIPLE x86_64-w64-mingw32)
set(VINTORX_WINEARCH win64)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
