// Everything a plug-in includes.
#ifndef C4D_H__
#define C4D_H__

#include "ge_sys.h"
#include "ge_math.h"
#include "c4d_string.h"
#include "c4d_gedata.h"
#include "c4d_basecontainer.h"
#include "c4d_baselist.h"
#include "c4d_baseobject.h"
#include "c4d_splinedata.h"
#include "c4d_resource.h"
#include "c4d_nodedata.h"
#include "c4d_general.h"

#endif
