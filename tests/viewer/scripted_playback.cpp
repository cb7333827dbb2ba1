/*
 * Implements the scripted graph, user interface and graph maker that the viewer tests drive. Every
 * action goes to one shared call log, which the tests compare in order; graph entries go through
 * Note and appear with the graph's name in front, as in g1.Run. GetPositions and GetEvent log
 * nothing, so a tick or a drain leaves only its actions in the log. Flags set beforehand decide
 * whether each graph call succeeds. The maker names its graphs g1, g2 and so on, and keeps a raw
 * pointer to each.
 */
#include "tests/viewer/scripted_playback.h"

namespace ostrel::testing {
namespace {

std::string Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// Destruction is logged, so a test can see when a graph is released.
ScriptedGraph::~ScriptedGraph() { Note("released"); }

bool ScriptedGraph::RenderFile(const std::string& path) {
  Note("RenderFile " + path);
  return renderSucceeds;
}

bool ScriptedGraph::Run() {
  Note("Run");
  // A refused Run leaves the state as it was.
  if (runSucceeds) state = GraphState::Running;
  return runSucceeds;
}

bool ScriptedGraph::Stop() {
  Note("Stop");
  // Stop always succeeds and pauses the graph.
  state = GraphState::Paused;
  return true;
}

bool ScriptedGraph::GetPositions(ReferenceTime& current, ReferenceTime& stop) const {
  // When positionsSucceed is false, both outputs are left untouched.
  if (!positionsSucceed) return false;
  current = position;
  stop = stopPosition;
  return true;
}

bool ScriptedGraph::SetPositions(ReferenceTime current) {
  Note("SetPositions " + std::to_string(current));
  position = current;
  return true;
}

bool ScriptedGraph::SetRate(double rate) {
  Note("SetRate " + std::to_string(rate));
  // The rate is logged even when refused; std::to_string prints six decimals, as in SetRate
  // 2.000000.
  return rateSucceeds;
}

bool ScriptedGraph::GetVideoSize(std::int32_t& w, std::int32_t& h) const {
  Note("GetVideoSize");
  if (!sizeSucceeds) return false;
  w = width;
  h = height;
  return true;
}

std::optional<BitmapInfoHeader> ScriptedGraph::GetConnectedMediaType() const {
  Note("GetConnectedMediaType");
  // Returns a header built from the same width and height as GetVideoSize, whatever sizeSucceeds
  // says.
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  return header;
}

void ScriptedGraph::SetBufferSamples(bool buffer) {
  Note("SetBufferSamples " + Flag(buffer));
  buffering = buffer;
}

std::optional<GraphEvent> ScriptedGraph::GetEvent() {
  // Events are handed out first in, first out, and eventsRead counts only those taken.
  if (events.empty()) return std::nullopt;
  GraphEvent event = events.front();
  events.pop_front();
  ++eventsRead;
  return event;
}

void ScriptedUi::Show(const UserMessage& message) {
  messages.push_back(message);
  log_.push_back("message " + message.text);
}

std::optional<std::string> ScriptedUi::ChooseVideoFile(const std::string& folder) {
  log_.push_back("ChooseVideoFile");
  foldersOffered.push_back(folder);
  // Records the folder offered and returns whatever chosenFile holds.
  return chosenFile;
}

void ScriptedUi::SetControlBarEnabled(bool enabled) {
  log_.push_back("SetControlBarEnabled " + Flag(enabled));
  barEnabled = enabled;
}

void ScriptedUi::SetGrabberChecked(bool checked) {
  log_.push_back("SetGrabberChecked " + Flag(checked));
  grabberChecked = checked;
}

void ScriptedUi::SetCaptureEnabled(bool enabled) {
  log_.push_back("SetCaptureEnabled " + Flag(enabled));
  captureEnabled = enabled;
}

void ScriptedUi::SetTimeAdjustChecked(bool checked) {
  log_.push_back("SetTimeAdjustChecked " + Flag(checked));
  timeAdjustChecked = checked;
}

void ScriptedUi::SetOffsetButtonsEnabled(bool enabled) {
  log_.push_back("SetOffsetButtonsEnabled " + Flag(enabled));
  offsetButtonsEnabled = enabled;
}

void ScriptedUi::SetTrackbarPosition(int percent) {
  log_.push_back("SetTrackbarPosition " + std::to_string(percent));
  trackbar = percent;
}

void ScriptedUi::StartPlaybackTimer() {
  log_.push_back("StartPlaybackTimer");
  timerRunning = true;
}

void ScriptedUi::AttachVideoWindow(PlaybackGraph&) { log_.push_back("AttachVideoWindow"); }

void ScriptedUi::PlaceVideoWindow(const VideoRect& place) {
  log_.push_back("PlaceVideoWindow " + std::to_string(place.left) + "," +
                 std::to_string(place.top) + "," + std::to_string(place.width) + "," +
                 std::to_string(place.height));
}

void ScriptedUi::DetachVideoWindow() { log_.push_back("DetachVideoWindow"); }

void ScriptedUi::ConnectGraphEvents(PlaybackGraph&) { log_.push_back("ConnectGraphEvents"); }

void ScriptedUi::Relayout() { log_.push_back("Relayout"); }

void ScriptedUi::RefreshOverlay(bool inSync) {
  log_.push_back("RefreshOverlay " + Flag(inSync));
  redraws.push_back(inSync);
}

GraphFactory GraphMaker::Factory() {
  // Each call logs create graph even when fails is set, and a failed creation adds nothing to
  // made. Since names use made.size() + 1, a failure does not use up a number. The unique_ptr goes
  // to the caller while made keeps the raw pointer, so Graph() reads a graph owned elsewhere.
  return [this]() -> std::unique_ptr<PlaybackGraph> {
    log_.push_back("create graph");
    if (fails) return nullptr;
    auto graph = std::make_unique<ScriptedGraph>("g" + std::to_string(made.size() + 1), log_);
    if (configure) configure(*graph);
    made.push_back(graph.get());
    return graph;
  };
}

}  // namespace ostrel::testing
