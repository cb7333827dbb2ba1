/*
 * Encodes video by piping raw RGB frames to ffmpeg. The constructor starts ffmpeg with popen,
 * reading 24-bit RGB from its standard input. Write sends frames and only records a short write.
 * Finish closes the pipe and throws if any write or the process failed, so it must be called to
 * learn of an error.
 */
#include "tools/demo/video_encoder.h"

#include <sys/wait.h>

#include <stdexcept>

namespace ostrel::demo {
namespace {

// A path as one shell word.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Inside single quotes, each ' becomes '\'' (close, escaped quote, reopen): it's becomes
  // 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string EncoderCommand(const std::string& path, const Container& container,
                           const SceneSize& size, bool withSound) {
  std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt rgb24 -s " +
                        std::to_string(size.width) + "x" + std::to_string(size.height) + " -r " +
                        std::to_string(size.fps) + " -i -";
  // The lavfi sine source never ends, so -shortest stops the output with the video.
  if (withSound) command += " -f lavfi -i sine=frequency=440:sample_rate=44100";
  command += " -map 0:v -c:v " + container.videoCodec + " -pix_fmt yuv420p";
  if (withSound) command += " -map 1:a -c:a " + container.audioCodec + " -shortest";
  return command + " " + Quoted(path);
}

}  // namespace

const std::vector<Container>& KnownContainers() {
  static const std::vector<Container> containers = {
      {"avi", "mpeg4 -q:v 3", "pcm_s16le"},
      {"asf", "wmv2 -b:v 2M", "wmav2"},
      {"wmv", "wmv2 -b:v 2M", "wmav2"},
      {"mpg", "mpeg1video -b:v 3M", "mp2"},
      {"mov", "libx264 -preset fast -crf 20", "aac"},
  };
  return containers;
}

VideoEncoder::VideoEncoder(const std::string& path, const Container& container,
                           const SceneSize& size, bool withSound)
    : pipe_(popen(EncoderCommand(path, container, size, withSound).c_str(), "w")), path_(path) {
  if (!pipe_) throw std::runtime_error("cannot start ffmpeg for " + path);
}

// If Finish was never called, PipeCloser still pcloses the pipe, but its status is ignored.
VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::Write(const std::vector<std::uint8_t>& rgb) {
  if (std::fwrite(rgb.data(), 1, rgb.size(), pipe_.get()) != rgb.size()) failed_ = true;
}

void VideoEncoder::Finish() {
  // release() stops the deleter from closing the pipe a second time. pclose returns a wait status,
  // hence the WIFEXITED check.
  const int status = pclose(pipe_.release());
  if (failed_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("ffmpeg could not write " + path_);
  }
}

}  // namespace ostrel::demo
