# The two host API flavours, built side by side from the same sources.
set(VINTORX_FLAVOURS r12 r115)
set(VINTORX_API_r12 12000)
set(VINTORX_API_r115 11500)

# Plug-in folders land here: plugins/<flavour>/VintorX/{module, res/}
set(VINTORX_PLUGIN_ROOT "${CMAKE_BINARY_DIR}/plugins")

# The module file name the host expects for a flavour on the target platform:
#   Windows x64: VintorX.cdl64   Windows x86: VintorX.cdl
#   macOS: VintorX.dylib (R11.5: VintorX_R115.dylib)   Linux: VintorX.so (R11.5: VintorX_R115.so)
function(vintorx_module_name flavour out_base out_suffix)
  set(base VintorX)
  if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(suffix .cdl64)
    else()
      set(suffix .cdl)
    endif()
  elseif(APPLE)
    set(suffix .dylib)
    if(flavour STREQUAL "r115")
      set(base VintorX_R115)
    endif()
  else()
    set(suffix .so)
    if(flavour STREQUAL "r115")
      set(base VintorX_R115)
    endif()
  endif()
  set(${out_base} ${base} PARENT_SCOPE)
  set(${out_suffix} ${suffix} PARENT_SCOPE)
endfunction()

function(vintorx_flavour_defs target flavour)
  target_compile_definitions(${target} PUBLIC C4D_API_VERSION=${VINTORX_API_${flavour}})
endfunction()

# A program of the host side for one flavour (host program, benchmark, fuzzer):
# linked with that flavour's host library, told its flavour and plug-in folder,
# built into bin/ after the flavour's plug-in module.
function(vintorx_host_program target flavour)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE c4dhost_${flavour})
  target_compile_definitions(${target} PRIVATE
    VINTORX_FLAVOUR="${flavour}"
    VINTORX_PLUGIN_FOLDER="${VINTORX_PLUGIN_ROOT}/${flavour}/VintorX")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(TARGET VintorX_${flavour})
    add_dependencies(${target} VintorX_${flavour})
  endif()
endfunction()
