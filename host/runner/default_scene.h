// The scene the host program evaluates when no --scene is given: a gentle open
// S-curve of five points, cubic through the points, with the object's defaults.
#ifndef DEFAULT_SCENE_H__
#define DEFAULT_SCENE_H__

static const char* const kDefaultSceneName = "(default scene)";

static const char* const kDefaultScene = R"json({
  "spline": {
    "name": "Spline",
    "type": 1,
    "closed": false,
    "segments": [
      [[0, 0, 0], [100, 60, 0], [200, 0, 0], [300, -60, 0], [400, 0, 0]]
    ]
  }
})json";

#endif
