# Sanitizer builds, applied to every target of the configure (host libraries, SDK
# glue, plug-in modules, tests, tools), so that a dlopen'ed module is checked as
# thoroughly as the program that loads it.
#
#   VINTORX_SANITIZE  AddressSanitizer (with LeakSanitizer) and UndefinedBehavior-
#                     Sanitizer; any report ends the process with a failure.
#   VINTORX_FUZZ      the same, plus libFuzzer coverage, for the fuzz targets in
#                     fuzz/ (needs clang with its runtime, libclang-rt-14-dev).
option(VINTORX_SANITIZE "Build every target with ASan, LSan and UBSan (no recovery)" OFF)
option(VINTORX_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

# float-cast-overflow is named because GCC leaves it out of "undefined": a NaN or
# huge real turned into a LONG must be caught in both compilers. vptr is left out:
# the host calls plug-in instances through NodeData, whose type information lives
# in the SDK glue of each module and never in the host library.
set(VINTORX_SANITIZER_FLAGS
  -fsanitize=address,undefined,float-cast-overflow
  -fno-sanitize=vptr
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

if(VINTORX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VINTORX_FUZZ needs clang (configure with the \"fuzz\" preset)")
  endif()
  set(VINTORX_SANITIZE ON)
  # Coverage for every library; only the fuzz executables link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VINTORX_SANITIZE)
  add_compile_options(${VINTORX_SANITIZER_FLAGS})
  # GCC links the shared runtime into programs and modules alike; clang links its
  # static runtime into programs only and exports it to the modules they dlopen.
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
