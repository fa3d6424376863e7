# What both MinGW-w64 toolchains share. The including file names the target
# triple (VINTORX_MINGW_TRIPLE) and the wine prefix architecture (VINTORX_WINEARCH).
set(CMAKE_SYSTEM_NAME Windows)

# The posix-threads variants: the win32 variants of g++ 12 have no std::thread or std::mutex.
set(CMAKE_C_COMPILER   ${VINTORX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VINTORX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${VINTORX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VINTORX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A host machine has no MinGW runtime DLLs: libgcc, libstdc++ and winpthread are
# linked into every module and program. The host DLL exports all of its symbols
# (the linker's default without dllexport), which leaves out libgcc and libstdc++
# but not libgcc_eh and winpthread (linked as libpthread.a): a re-exported
# _Unwind_Resume would clash in every module.
set(vintorx_runtime_archives libgcc_eh.a:libpthread.a:libwinpthread.a)
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,${vintorx_runtime_archives}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,${vintorx_runtime_archives}")

get_filename_component(vintorx_wine_run ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${vintorx_wine_run} ${VINTORX_WINEARCH} ${CMAKE_BINARY_DIR}/wine-prefix)

# GoogleTest and libtiff built from Debian's sources with this compiler, before
# the project looks for them.
set(CMAKE_PROJECT_VintorX_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/windows-deps.cmake)
