# Checks one cross-built Windows binary with objdump -p, as a CTest test:
#   cmake -DOBJDUMP=... -DBINARY=... [-DEXPECT_PATH=...] [-DEXPORTS=name,...]
#         [-DALLOWED_DLLS=a.dll,b.dll] [-DRES_SOURCE=dir] -P check-windows-binary.cmake
# EXPECT_PATH: where the binary must be; EXPORTS: its exact export names;
# every imported DLL must be a Windows system DLL or one of ALLOWED_DLLS;
# RES_SOURCE: a resource folder whose every file must stand in res/ beside the binary.

cmake_minimum_required(VERSION 3.25)

# DLLs that every Windows installation has.
set(system_dlls
  kernel32.dll msvcrt.dll ntdll.dll user32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
  gdi32.dll ws2_32.dll bcrypt.dll ucrtbase.dll)

set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "${BINARY}: no such file")
endif()
if(DEFINED EXPECT_PATH AND NOT BINARY STREQUAL EXPECT_PATH)
  fail("built as ${BINARY}, expected ${EXPECT_PATH}")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${BINARY} failed: ${err}")
endif()
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

set(imports "")
set(exports "")
set(in_names FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*DLL Name: (.+)$")
    string(TOLOWER "${CMAKE_MATCH_1}" dll)
    list(APPEND imports ${dll})
  elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(in_names TRUE)
  elseif(in_names AND line MATCHES "^[ \t]+\\[ *[0-9]+\\] (.+)$")
    list(APPEND exports "${CMAKE_MATCH_1}")
  elseif(in_names)
    set(in_names FALSE)
  endif()
endforeach()

string(TOLOWER "${ALLOWED_DLLS}" allowed)
string(REPLACE "," ";" allowed "${allowed}")
foreach(dll IN LISTS imports)
  if(NOT dll IN_LIST system_dlls AND NOT dll IN_LIST allowed AND NOT dll MATCHES "^api-ms-win-")
    fail("imports ${dll}, which a host machine need not have")
  endif()
endforeach()

string(REPLACE "," ";" expected_exports "${EXPORTS}")
if(DEFINED EXPORTS AND NOT exports STREQUAL expected_exports)
  fail("exports [${exports}], expected exactly [${expected_exports}]")
endif()

if(DEFINED RES_SOURCE)
  get_filename_component(folder ${BINARY} DIRECTORY)
  file(GLOB_RECURSE wanted RELATIVE ${RES_SOURCE} ${RES_SOURCE}/*)
  if(NOT wanted)
    fail("no resource files in ${RES_SOURCE}")
  endif()
  foreach(f IN LISTS wanted)
    if(NOT EXISTS ${folder}/res/${f})
      fail("res/${f} is missing beside the module")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${BINARY}:\n${failures}")
endif()
list(LENGTH exports export_count)
if(export_count GREATER 8)
  set(exports "${export_count} symbols")
endif()
message(STATUS "${BINARY}: imports [${imports}], exports [${exports}]")
