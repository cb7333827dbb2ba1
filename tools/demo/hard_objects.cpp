/*
 * Draws a scene's random objects and answers where each one is in a given frame. A moving object
 * gets a size, a look and a speed, then a chain of legs: a drive in from just outside an edge, one
 * or two stops in the picture, each reached by a drive, and a drive out past an edge. BoxAt
 * interpolates linearly within whichever leg covers the frame. A parked object has no legs and a
 * fixed centre. Every draw comes from the generator the caller passes, so the order of calls fixes
 * the result for a seed.
 */
#include "tools/demo/hard_objects.h"

#include <algorithm>
#include <cmath>

namespace ostrel::demo {
namespace {

struct Place {
  double x = 0.0;
  double y = 0.0;
};

double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

int UniformInt(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// Sizes from 10 to 200 pixels, small ones as often as large ones on a log scale.
void DrawSize(SceneObject& object, std::mt19937& random) {
  // Drawing the logarithm uniformly and exponentiating makes widths from 10 to 20 as likely as
  // widths from 100 to 200.
  object.width = std::exp(Uniform(random, std::log(10.0), std::log(200.0)));
  // The aspect factor can push the height past the range, so it is clamped: a width of 150 times
  // 1.8 would give 270, which is cut to 200.
  object.height = std::clamp(object.width * Uniform(random, 0.5, 2.0), 10.0, 200.0);
}

void DrawLook(SceneObject& object, int features, std::mt19937& random) {
  for (std::uint8_t& channel : object.colour)
    channel = static_cast<std::uint8_t>(UniformInt(random, 20, 235));
  object.round = UniformInt(random, 0, 1) == 1;
  object.patternCell = UniformInt(random, 3, 16);
  object.patternDepth = Uniform(random, 0.0, 0.4);
  for (int i = 0; i < features; ++i)
    object.features.push_back({Uniform(random, -0.45, 0.45), Uniform(random, -0.45, 0.45)});
}

// Pixels a frame: most objects crawl (about a pixel a frame) or drive at a moderate pace; a
// few race across the picture in a second.
double DrawSpeed(std::mt19937& random) {
  const int pace = UniformInt(random, 0, 9);
  // Paces 0 to 3 (four in ten) crawl, 4 to 7 drive and 8 to 9 race.
  if (pace < 4) return Uniform(random, 0.5, 1.5);
  if (pace < 8) return Uniform(random, 2.0, 6.0);
  return Uniform(random, 8.0, 20.0);
}

// A place just outside the picture, beyond a random edge, where the object is wholly hidden.
Place Outside(const ObjectStage& stage, const SceneObject& object, std::mt19937& random) {
  // Half the size plus two pixels puts the box's nearest side two pixels beyond the picture's
  // edge.
  const double marginX = object.width / 2 + 2;
  const double marginY = object.height / 2 + 2;
  switch (UniformInt(random, 0, 3)) {
    case 0: return {-marginX, Uniform(random, 0, stage.height)};
    case 1: return {stage.width + marginX, Uniform(random, 0, stage.height)};
    case 2: return {Uniform(random, 0, stage.width), -marginY};
    default: return {Uniform(random, 0, stage.width), stage.height + marginY};
  }
}

Place Inside(const ObjectStage& stage, const SceneObject& object, std::mt19937& random) {
  // The margin keeps the whole box in the picture: a 200-wide object in a 640-wide picture gets x
  // between 100 and 540.
  const double marginX = std::min(object.width / 2, stage.width / 4.0);
  const double marginY = std::min(object.height / 2, stage.height / 4.0);
  return {Uniform(random, marginX, stage.width - marginX),
          Uniform(random, marginY, stage.height - marginY)};
}

// Appends the move from the end of the path so far to `to`, and returns the frame it ends in.
int MoveTo(SceneObject& object, int startFrame, Place from, Place to, double speed) {
  const double distance = std::hypot(to.x - from.x, to.y - from.y);
  // At least one frame, so a zero-length move still advances the frame count and BoxAt never
  // divides by zero. For example, 300 pixels at 4 pixels a frame takes 75 frames.
  const int frames = std::max(1, static_cast<int>(std::lround(distance / speed)));
  object.legs.push_back({startFrame, frames, from.x, from.y, to.x, to.y});
  return startFrame + frames;
}

int StayAt(SceneObject& object, int startFrame, Place at, int frames) {
  object.legs.push_back({startFrame, frames, at.x, at.y, at.x, at.y});
  return startFrame + frames;
}

}  // namespace

double ObjectBox::ShareInside(int pictureWidth, int pictureHeight) const {
  const double left = std::max(0.0, x - width / 2);
  const double right = std::min(static_cast<double>(pictureWidth), x + width / 2);
  const double top = std::max(0.0, y - height / 2);
  const double bottom = std::min(static_cast<double>(pictureHeight), y + height / 2);
  // A 100 x 100 box centred at x = -10 keeps the columns 0 to 40 and gives a share of 0.4. A box
  // wholly outside gives 0.
  if (right <= left || bottom <= top) return 0.0;
  return (right - left) * (bottom - top) / (width * height);
}

std::optional<ObjectBox> SceneObject::BoxAt(int frame) const {
  if (parked) return ObjectBox{parkedX, parkedY, width, height};
  for (const PathLeg& leg : legs) {
    // A leg covers frames startFrame to startFrame + frames - 1, so t stays below 1. A leg's end
    // point is shown as the next leg's start.
    if (frame < leg.startFrame || frame >= leg.startFrame + leg.frames) continue;
    const double t = static_cast<double>(frame - leg.startFrame) / leg.frames;
    return ObjectBox{leg.fromX + (leg.toX - leg.fromX) * t, leg.fromY + (leg.toY - leg.fromY) * t,
                     width, height};
  }
  // Legs are chained end to start, so only frames before the first leg or from the end of the last
  // one reach this line.
  return std::nullopt;
}

SceneObject DrawMovingObject(const ObjectStage& stage, int enterFrame, int features,
                             std::mt19937& random) {
  SceneObject object;
  DrawSize(object, random);
  DrawLook(object, features, random);
  const double speed = DrawSpeed(random);
  Place here = Outside(stage, object, random);
  int frame = enterFrame;
  // One car in four stops twice.
  const int stops = UniformInt(random, 0, 3) == 0 ? 2 : 1;
  for (int stop = 0; stop < stops; ++stop) {
    const Place there = Inside(stage, object, random);
    frame = MoveTo(object, frame, here, there, speed * Uniform(random, 0.7, 1.3));
    // Some cars only slow down; most wait one to six seconds.
    const double wait = UniformInt(random, 0, 4) == 0 ? 0.0 : Uniform(random, 1.0, 6.0);
    // A car that does not wait still gets a one-frame stop leg, because max keeps it at one frame
    // or more.
    frame = StayAt(object, frame, there, std::max(1, static_cast<int>(wait * stage.fps)));
    here = there;
  }
  MoveTo(object, frame, here, Outside(stage, object, random), speed * Uniform(random, 0.7, 1.3));
  return object;
}

SceneObject DrawParkedObject(const ObjectStage& stage, int features, std::mt19937& random) {
  SceneObject object;
  DrawSize(object, random);
  DrawLook(object, features, random);
  object.parked = true;
  const Place at = Inside(stage, object, random);
  object.parkedX = at.x;
  object.parkedY = at.y;
  return object;
}

}  // namespace ostrel::demo
