// The VintorX object type: a generator that turns its child spline into a rope
// of twisted strands.

#include "c4d.h"
#include "Ovintor.h"
#include "c4d_symbols.h"

enum { ID_VINTORX = 1021523 };

class VintorX : public ObjectData
{
public:
  virtual ~VintorX();
  virtual Bool        Init(GeListNode* node);
#ifdef C4D_R12
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                                   const BaseContainer* itemdesc);
#else
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, LONG flags,
                                   const BaseContainer* itemdesc);
#endif
  virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);

  static NodeData* Alloc();
};

// ---- parameters and defaults ---------------------------------------------

// ---- generator -----------------------------------------------------------

// ---- enabling rules ------------------------------------------------------

// A cap side with a fillet (2 fillet, 3 fillet cap) uses the fillet settings;
// one with a cap (1 cap, 3 fillet cap) uses the cap settings.
static Bool HasFillet(LONG cap) { return cap == 2 || cap == 3; }
static Bool HasCap(LONG cap)    { return cap == 1 || cap == 3; }

static Bool StartHasFillet(const BaseContainer& data) { return HasFillet(data.GetLong(VINTORX_CAP_START)); }
static Bool EndHasFillet(const BaseContainer& data)   { return HasFillet(data.GetLong(VINTORX_CAP_END)); }
static Bool AnyFillet(const BaseContainer& data)      { return StartHasFillet(data) || EndHasFillet(data); }

static Bool AnyCap(const BaseContainer& data)
{
  return HasCap(data.GetLong(VINTORX_CAP_START)) || HasCap(data.GetLong(VINTORX_CAP_END));
}

static Bool IsParameterEnabled(const BaseContainer& data, LONG param)
{
  switch (param)
  {
    case VINTORX_SWEEP_1008:
    case VINTORX_SWEEP_1009:       return data.GetLong(VINTORX_SWEEP_1005) == 0;

    case VINTORX_CAP_START:
    case VINTORX_CAP_END:          return !data.GetBool(VINTORX_CLOSED);

    case VINTORX_CAP_2003:
    case VINTORX_CAP_2005:         return StartHasFillet(data);

    case VINTORX_CAP_2004:
    case VINTORX_CAP_2006:         return EndHasFillet(data);

    case VINTORX_CAP_2002:
    case VINTORX_CAP_2007:
    case VINTORX_CAP_2008:
    case VINTORX_CAP_2009:
    case VINTORX_CAP_2012:         return AnyFillet(data);

    case VINTORX_CAP_TYPE:         return AnyCap(data);

    case VINTORX_CAP_2010:
    {
      LONG type = data.GetLong(VINTORX_CAP_TYPE);
      return type == 0 || type == 1;
    }

    // The boolean is read as an integer and only exactly 1 counts.
    case VINTORX_CAP_2011:         return data.GetLong(VINTORX_CAP_2010) == 1;

    case VINTORX_SEGMENT:          return !data.GetBool(VINTORX_ALL_SEGMENTS);

    case VINTORX_PATH_SUBDIVISION:
    {
      LONG mode = data.GetLong(VINTORX_PATH_SUBDIVISION_MODE);
      return mode == 1 || mode == 2;
    }

    case VINTORX_PATH_ANGLE:       return data.GetLong(VINTORX_PATH_SUBDIVISION_MODE) == 3;
  }
  return TRUE;
}

Bool VintorX::GetDEnabling(GeListNode* node, const DescID& id, const GeData& /*t_data*/, DESCFLAGS_ENABLE /*flags*/,
                           const BaseContainer* /*itemdesc*/)
{
  BaseContainer* data = node ? static_cast<BaseObject*>(node)->GetDataInstance() : NULL;
  LONG           param = id[0].id;
  if (!data)
  {
    // A node without a container answers as if every value were absent.
    BaseContainer none;
    return IsParameterEnabled(none, param);
  }
  return IsParameterEnabled(*data, param);
}

// ---- registration --------------------------------------------------------

VintorX::~VintorX()
{
}

// The SDK's no-throw allocation answers NULL when memory runs out, and then no
// constructor runs; the file names this module's source in both flavours.
NodeData* VintorX::Alloc()
{
  return new (std::nothrow, __LINE__, "source/VintorX") VintorX;
}

#ifdef C4D_R12
// R12 takes the icon as a loaded bitmap, so a missing icon registers without one.
Bool RegisterVintorX()
{
  String     iconName("vintor.tif");
  AutoBitmap icon(iconName);
  String     description("Ovintor");
  Bool       ok = RegisterObjectPlugin(ID_VINTORX, GeLoadString(IDS_VINTORX), OBJECT_GENERATOR | OBJECT_INPUT,
                                       VintorX::Alloc, description, icon, 0);
  return ok;
}
#else
// R11.5 takes the icon's file name and fails when the SDK cannot load it.
Bool RegisterVintorX()
{
  String iconName("vintor.tif");
  String description("Ovintor");
  Bool   ok = RegisterObjectPlugin(ID_VINTORX, GeLoadString(IDS_VINTORX), OBJECT_GENERATOR | OBJECT_INPUT,
                                   VintorX::Alloc, description, iconName, 0);
  return ok;
}
#endif
