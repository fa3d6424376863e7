// Writing an object tree as a Wavefront OBJ file of polylines, one per object
// that has points, in global space.
#ifndef OBJ_FILE_H__
#define OBJ_FILE_H__

#include <string>
#include "c4d_host.h"

// FALSE with *error set when the file can't be written.
Bool WriteObjFile(const std::string& file, BaseObject* root, std::string* error);

#endif
