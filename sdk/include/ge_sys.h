// Basic types of the host API. The flavour is chosen by C4D_API_VERSION:
// 12000 (R12, 64-bit reals) or 11500 (R11.5, 32-bit reals).
#ifndef GE_SYS_H__
#define GE_SYS_H__

#include <cstddef>

#ifndef C4D_API_VERSION
#error "C4D_API_VERSION must be defined (12000 or 11500)"
#endif

#if C4D_API_VERSION >= 12000
#define C4D_R12 1
#else
#define C4D_R115 1
#endif

typedef int            LONG;
typedef unsigned int   ULONG;
typedef int            Bool;
typedef char           CHAR;
typedef unsigned char  UCHAR;
typedef float          SReal;
typedef double         LReal;

#ifdef C4D_R12
typedef double Real;
#else
typedef float Real;
#endif

#ifndef TRUE
#define TRUE  1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

static constexpr LReal pi = 3.1415926535897932384626433832795;

// The one export of a plug-in module.
#if defined(_WIN32)
#define C4D_MAIN_EXPORT extern "C" __declspec(dllexport)
#else
#define C4D_MAIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Flags arguments: host enum types in R12, plain integers in R11.5, same values.
#ifdef C4D_R12
enum DESCFLAGS_ENABLE { DESCFLAGS_ENABLE_0 = 0 };
enum DESCFLAGS_SET
{
  DESCFLAGS_SET_0               = 0,
  DESCFLAGS_SET_PARAM_SET       = 2,
  DESCFLAGS_SET_USERINTERACTION = 4,
  DESCFLAGS_SET_DONTCHECKMINMAX = 8
};
enum DESCFLAGS_GET { DESCFLAGS_GET_0 = 0 };
enum HIERARCHYCLONEFLAGS
{
  HIERARCHYCLONEFLAGS_0        = 0,
  HIERARCHYCLONEFLAGS_ASIS     = 1,
  HIERARCHYCLONEFLAGS_ASPOLY   = 2,
  HIERARCHYCLONEFLAGS_ASLINE   = 4,
  HIERARCHYCLONEFLAGS_ASSPLINE = 8
};
#else
typedef LONG DESCFLAGS_ENABLE;
typedef LONG DESCFLAGS_SET;
typedef LONG DESCFLAGS_GET;
typedef LONG HIERARCHYCLONEFLAGS;
#endif

#endif
