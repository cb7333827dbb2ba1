/*
 * Constructs PlaybackState, either without a graph or with a given first one. Both forms set the
 * working folder and make CreateMediaGraph the factory for later graphs.
 */
#include "viewer/playback_state.h"

#include <filesystem>
#include <utility>

#include "video/media_graph.h"

namespace ostrel {
namespace {

std::unique_ptr<PlaybackGraph> CreateDefaultGraph() { return CreateMediaGraph(); }

std::string StartFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // When the current directory cannot be read, the working folder is ".".
  return error ? std::string(".") : folder.string();
}

}  // namespace

PlaybackState::PlaybackState() : PlaybackState(nullptr) {}

PlaybackState::PlaybackState(std::unique_ptr<PlaybackGraph> firstGraph)
    : WorkingFolder(StartFolder()),
      createGraph(&CreateDefaultGraph),
      graph(std::move(firstGraph)) {}

PlaybackState::~PlaybackState() = default;

}  // namespace ostrel
