// Turning a checked scene into host objects: the generator, made through the
// registered allocator and Init, its parameters and radius curve, and its child.
#ifndef SCENE_BUILD_H__
#define SCENE_BUILD_H__

#include <string>
#include "scene_file.h"

// The plug-in's object type, as it registers it.
const LONG SCENE_GENERATOR_TYPE = 1021523;

// The generator object with its parameters stored after Init and its child under it,
// or NULL with *error set ("FILE: FIELD: ..."); nothing is left allocated then.
// Refuses scenes whose parameters would make the generator exceed the scene limits.
BaseObject* BuildScene(const SceneInput& input, const HostDescription& desc, const std::string& file,
                       std::string* error);

#endif
