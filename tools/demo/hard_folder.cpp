/*
 * Builds one scene's camera folder from a HardPlan. It renders every frame through HardScene into
 * a VideoEncoder. It then runs the simulated tracker on the same plan to write the point and
 * trajectory files, writes the camera log and writes truth.json. Each output is derived from the
 * plan alone, so the files agree with one another because they share one plan.
 */
#include "tools/demo/hard_folder.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/demo/hard_scene.h"
#include "tools/demo/hard_tracks.h"
#include "tools/demo/hard_truth.h"
#include "tools/demo/video_encoder.h"

namespace ostrel::demo {
namespace {

namespace fs = std::filesystem;

void WriteHardVideo(const HardPlan& plan, const fs::path& path) {
  const HardScene scene(plan);
  const Container container{plan.codec.extension, plan.codec.encoder, ""};
  VideoEncoder encoder(path.string(), container, {plan.width, plan.height, plan.fps, plan.frames()},
                       false);
  std::vector<std::uint8_t> rgb;
  // Render overwrites the whole buffer with the background first, so one buffer serves every frame
  // and nothing carries over from the frame before.
  for (int frame = 0; frame < plan.frames(); ++frame) {
    scene.Render(frame, rgb);
    encoder.Write(rgb);
  }
  encoder.Finish();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // The stream's state is checked only once, after the flush, so a file that failed to open is
  // reported here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

fs::path WriteHardFolder(const fs::path& folder, const HardPlan& plan) {
  fs::create_directories(folder);
  const std::string name = kHardVideoName;
  const std::string videoFile = name + "." + plan.codec.extension;
  const fs::path video = folder / videoFile;
  WriteHardVideo(plan, video);
  const HardTracks tracks = TrackHardScene(plan);
  testing::WritePointFile(folder / (name + ".lpa"), tracks.points);
  testing::WriteTrajectoryFile(folder / (name + ".traj"), tracks.trajectories);
  testing::WriteTimeLog(folder / "hard.log", HardTimeLog(plan, name));
  WriteText(folder / "truth.json", TruthJson(plan, videoFile));
  return video;
}

}  // namespace ostrel::demo
