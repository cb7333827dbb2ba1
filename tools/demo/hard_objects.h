#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace ostrel::demo {

// An object's box in a frame: centre and size in pixels, y downwards.
struct ObjectBox {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  // The share of the box that lies inside a picture of `width` x `height`.
  double ShareInside(int pictureWidth, int pictureHeight) const;
};

// A straight move at constant speed from one place to another (the same place for a stop),
// from frame `startFrame` for `frames` frames.
struct PathLeg {
  int startFrame = 0;
  int frames = 0;
  double fromX = 0.0;
  double fromY = 0.0;
  double toX = 0.0;
  double toY = 0.0;
};

// A thing in the scene: a car that drives in, waits and drives off, or one parked all along.
struct SceneObject {
  double width = 0.0;  // pixels
  double height = 0.0;
  bool parked = false;
  bool round = false;
  std::array<std::uint8_t, 3> colour{};
  int patternCell = 8;        // size of the checks that texture its face, pixels
  double patternDepth = 0.2;  // how much the checks darken it, 0 to 1
  std::vector<PathLeg> legs;  // one after another; a parked object has none
  double parkedX = 0.0;
  double parkedY = 0.0;
  // Where a feature tracker finds its features on the object, as shares of its box from the
  // centre (-0.5 to 0.5 across and down): the same spots in every frame.
  std::vector<std::array<double, 2>> features;

  // The box in frame `frame`; nothing before the object enters or after it has left.
  std::optional<ObjectBox> BoxAt(int frame) const;
};

// The picture and video an object is drawn for.
struct ObjectStage {
  int width = 640;
  int height = 480;
  int fps = 30;
  int frames = 300;
};

// A car that enters at frame `enterFrame` across an edge, drives to a place in the picture,
// waits there for seconds (now and then twice, at two places), and drives off across an edge.
SceneObject DrawMovingObject(const ObjectStage& stage, int enterFrame, int features,
                             std::mt19937& random);
// A car that stands in the picture all along.
SceneObject DrawParkedObject(const ObjectStage& stage, int features, std::mt19937& random);

}  // namespace ostrel::demo
