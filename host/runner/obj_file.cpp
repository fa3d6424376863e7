// OBJ output: "o" per object that has points, its points as "v" lines in global
// space and one "l" polyline through them; a closed spline returns to its first point.

#include "obj_file.h"

#include <fstream>

namespace {

struct ObjWriter
{
  std::ofstream out;
  long long     written = 0;  // vertices so far; OBJ indices are 1-based across the file

  void WriteObject(BaseObject* op)
  {
    LONG          count  = 0;
    const Vector* points = HostObjectPoints(op, &count);
    if (points && count > 0)
      WritePolyline(op, points, count);
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext())
      WriteObject(child);
  }

  void WritePolyline(BaseObject* op, const Vector* points, LONG count)
  {
    const Matrix mg = op->GetMg();
    out << "o " << op->GetName().GetCString() << "\n";
    for (LONG i = 0; i < count; ++i)
    {
      const Vector p = mg * points[i];
      out << "v " << HostFormatReal(p.x) << " " << HostFormatReal(p.y) << " " << HostFormatReal(p.z) << "\n";
    }
    out << "l";
    for (LONG i = 0; i < count; ++i)
      out << " " << written + 1 + i;
    SplineObject* spline = dynamic_cast<SplineObject*>(op);
    if (spline && spline->IsClosed() && count > 1)
      out << " " << written + 1;
    out << "\n";
    written += count;
  }
};

}  // namespace

Bool WriteObjFile(const std::string& file, BaseObject* root, std::string* error)
{
  ObjWriter w;
  w.out.open(file, std::ios::binary | std::ios::trunc);
  if (!w.out)
  {
    *error = file + ": cannot write the OBJ file";
    return FALSE;
  }
  w.out << "# VintorX rope: one polyline per object with points, in global space\n";
  if (root)
    w.WriteObject(root);
  w.out.close();
  if (!w.out)
  {
    *error = file + ": cannot write the OBJ file";
    return FALSE;
  }
  return TRUE;
}
