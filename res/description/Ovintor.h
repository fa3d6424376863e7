#ifndef _OVINTOR_H_
#define _OVINTOR_H_

enum
{
  // rope shape and sampling
  VINTORX_POINTS                = 10001,
  VINTORX_STRANDS               = 10002,
  VINTORX_STRAND_RADIUS         = 10003,
  VINTORX_ROPE_RADIUS           = 10004,
  VINTORX_SEGMENT               = 10012,
  VINTORX_ALL_SEGMENTS          = 10013,
  VINTORX_ORIENTATION           = 10016,
    VINTORX_ORIENTATION_TANGENT = 0,
    VINTORX_ORIENTATION_CHORD   = 1,
  VINTORX_CLOSED                = 10021,
  VINTORX_TWIST                 = 10024,
  VINTORX_PATH_END              = 10025,
  VINTORX_RADIUS_CURVE          = 10026,

  // strand path and profile
  VINTORX_PATH_TYPE             = 10032,
  VINTORX_PATH_SUBDIVISION_MODE = 10033,
  VINTORX_PATH_SUBDIVISION      = 10034,
  VINTORX_PATH_ANGLE            = 10035,
  VINTORX_PROFILE_ANGLE         = 10037,

  // sweep settings, named after the sweep parameter they feed
  VINTORX_SWEEP_1000            = 1000,
  VINTORX_SWEEP_1013            = 1002,
  VINTORX_SWEEP_1002            = 1003,
  VINTORX_SWEEP_1003            = 1004,
  VINTORX_SWEEP_1004            = 1005,
  VINTORX_SWEEP_1005            = 1006,
  VINTORX_SWEEP_1008            = 1009,
  VINTORX_SWEEP_1009            = 1010,
  VINTORX_SWEEP_1011            = 1012,

  // caps
  VINTORX_CAP_START             = 2000,
  VINTORX_CAP_END               = 2001,
  VINTORX_CAP_2002              = 2002,
  VINTORX_CAP_2003              = 2003,
  VINTORX_CAP_2004              = 2004,
  VINTORX_CAP_2005              = 2005,
  VINTORX_CAP_2006              = 2006,
  VINTORX_CAP_2007              = 2007,
  VINTORX_CAP_2008              = 2008,
  VINTORX_CAP_2009              = 2009,
  VINTORX_CAP_2010              = 2010,
  VINTORX_CAP_2011              = 2011,
  VINTORX_CAP_2012              = 2012,
  VINTORX_CAP_TYPE              = 2013,
    VINTORX_CAP_TYPE_TRIANGLES  = 0,
    VINTORX_CAP_TYPE_QUADRANGLES = 1,
    VINTORX_CAP_TYPE_NGONS      = 2,

  // values of the strand path settings, those of the host's spline object
    VINTORX_PATH_TYPE_LINEAR    = 0,
    VINTORX_PATH_TYPE_CUBIC     = 1,
    VINTORX_PATH_TYPE_AKIMA     = 2,
    VINTORX_PATH_TYPE_BSPLINE   = 3,
    VINTORX_PATH_TYPE_BEZIER    = 4,
    VINTORX_PATH_SUBDIVISION_MODE_NONE       = 0,
    VINTORX_PATH_SUBDIVISION_MODE_NATURAL    = 1,
    VINTORX_PATH_SUBDIVISION_MODE_UNIFORM    = 2,
    VINTORX_PATH_SUBDIVISION_MODE_ADAPTIVE   = 3,
    VINTORX_PATH_SUBDIVISION_MODE_SUBDIVIDED = 4,

  // values of a cap side
    VINTORX_CAP_NONE            = 0,
    VINTORX_CAP_CAP             = 1,
    VINTORX_CAP_FILLET          = 2,
    VINTORX_CAP_FILLET_CAP      = 3,

  // groups of the description, outside every parameter id
  VINTORX_GROUP_PATH            = 10101,
  VINTORX_GROUP_SWEEP           = 10102,
  VINTORX_GROUP_CAPS            = 10103
};

#endif
