#pragma once

#include <string>
#include <vector>

#include "tests/support/point_file_writer.h"
#include "tests/support/time_log_writer.h"
#include "tests/support/trajectory_file_writer.h"
#include "tools/demo/hard_plan.h"

namespace ostrel::demo {

// What an imperfect tracker writes for a hard scene. It runs on every `every`-th frame and
// stamps it with the recording clock's true time of the frame, give or take its jitter. In
// each frame it finds each object that is at least half in the picture (a moving one now
// and then not), at a noisy place: its centre or feature points on it, and its box; and it
// adds false points anywhere. One trajectory per object holds its boxes.
struct HardTracks {
  std::vector<testing::PointRecord> points;
  std::vector<testing::TrajectoryRecord> trajectories;
};

HardTracks TrackHardScene(const HardPlan& plan);

// The tracker's frame number for frame `frame` of the video. Counting from 1 keeps a raw 0,
// which starts a new segment, out of both files.
inline int TrackerFrameNumber(int frame) { return frame + 1; }

// The camera log: no correction, and the video starting where the camera believes it did.
std::vector<testing::TimeLogEntry> HardTimeLog(const HardPlan& plan, const std::string& videoName);

}  // namespace ostrel::demo
