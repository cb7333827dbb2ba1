/*
 * Tests OpenVideo, the command that asks for a file, loads its camera log and tracking files and
 * builds a new playback graph. A scripted UI and graph maker record every call into one shared
 * log, so tests compare exact call order as well as the resulting state. Each open begins by
 * disabling the control bar and asking for a file. Cancelling or a missing log gives the bar back
 * and leaves the playing video alone. Otherwise the old graph is stopped and released before a new
 * one is created. The cases cover a normal open, a second open, saving a pending time adjustment,
 * missing tracking files and each failing graph step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/clock/read_file_bytes.h"
#include "tests/viewer/playback_fixture.h"
#include "track/frame_lookup.h"
#include "track/point_file.h"
#include "viewer/offset_controls.h"

namespace ostrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The calls every Open makes before anything else: disable the bar, untick grabber and capture,
// then ask for a file.
const CallLog kBarReset = {"SetControlBarEnabled 0", "SetGrabberChecked 0", "SetCaptureEnabled 0",
                           "ChooseVideoFile"};

// Takes head by value, so the constants it is given stay unchanged.
CallLog Concat(CallLog head, const CallLog& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Graph failures are shown on the main window under kGraphErrorCaption. Tracking-file messages
// instead have owner None.
UserMessage GraphError(std::string_view text) {
  return UserMessage{std::string(text), std::string(kGraphErrorCaption), MessageOwner::MainWindow};
}

class OpenVideoTest : public PlaybackTest {};

// The fixture starts with a graph named first; g1 is the first graph the maker creates. The bar
// and timer come back only after g1.Run.
TEST_F(OpenVideoTest, RunsItsStepsInOrderAndLeavesAPlayingVideo) {
  const std::string video = Camera({0, 100, 200});
  ui.chosenFile = video;
  OpenVideo(state, ui);
  EXPECT_EQ(log, Concat(kBarReset,
                        {"first.Stop", "first.released", "create graph", "g1.RenderFile " + video,
                         "g1.GetConnectedMediaType", "g1.SetBufferSamples 1", "AttachVideoWindow",
                         "g1.GetVideoSize", "PlaceVideoWindow 0,0,800,476", "ConnectGraphEvents",
                         "g1.Run", "SetControlBarEnabled 1", "StartPlaybackTimer", "Relayout"}));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.foldersOffered, std::vector<std::string>{"/start"});
  EXPECT_EQ(state.WorkingFolder, folder.path().string());
  // The log has no correction, so the offset is the video's start time with nothing adjusted.
  EXPECT_EQ(state.clockOffset, (ClockOffset{kVideoStartMs, 0}));
  EXPECT_EQ(state.trackStore.pointFrames.size(), 3u);
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
  EXPECT_EQ(state.videoSize, (VideoSize{640, 480}));
  EXPECT_EQ(state.held, (GraphReferences{true, true, true, true, true}));
  ASSERT_TRUE(state.GrabberFormat.has_value());
  EXPECT_EQ(state.GrabberFormat->biWidth, 640);
  EXPECT_TRUE(Graph().buffering);
  EXPECT_EQ(Graph().state, GraphState::Running);
  EXPECT_TRUE(ui.barEnabled);
  EXPECT_FALSE(ui.grabberChecked);
  EXPECT_FALSE(ui.captureEnabled);
  EXPECT_TRUE(ui.timerRunning);
  EXPECT_TRUE(ui.redraws.empty()) << "nothing is drawn by the Open";
}

// The first open's offset step, frame search and followed trajectory are all changed before
// opening the same file again.
TEST_F(OpenVideoTest, ASecondOpenReplacesEverythingOfTheFirst) {
  const std::string video = Camera({0, 100, 200});
  OpenQuietly(video);
  state.clockOffset.startMs += 5000;  // stepped while watching; the log sets it again
  FindFrameForTime(state.trackStore, kVideoStartMs + 200);
  state.overlayOptions.followed = 0;
  state.overlayOptions.ids = true;
  ui.chosenFile = video;
  OpenVideo(state, ui);
  EXPECT_THAT(log, IsSupersetOf({"DetachVideoWindow", "g1.Stop", "g1.released", "g2.Run"}));
  // The old graph must be released before the next one is created.
  EXPECT_LT(std::find(log.begin(), log.end(), "g1.released"),
            std::find(log.begin(), log.end(), "create graph"));
  // Graph() refers to the newest graph the maker made, so this checks that state now holds g2.
  EXPECT_EQ(state.graph.get(), &Graph());
  EXPECT_EQ(maker.made.size(), 2u);
  // The extra 5000 ms is dropped because the offset is read again from the log.
  EXPECT_EQ(state.clockOffset.startMs, kVideoStartMs);
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
  EXPECT_EQ(state.held, (GraphReferences{true, true, true, true, true}));
  // A followed trajectory is one of the store it was chosen in; the other choices stay.
  EXPECT_EQ(state.overlayOptions.followed, std::nullopt);
  EXPECT_TRUE(state.overlayOptions.ids);
}

// The calls that give the bar back: grabber and capture are set from what the UI held, then the
// bar is enabled.
const CallLog kBarGivenBack = {"SetGrabberChecked 1", "SetCaptureEnabled 1",
                               "SetControlBarEnabled 1"};

// The ticks set here are restored exactly, and the running video and its graph are left as they
// were.
TEST_F(OpenVideoTest, CancellingGivesThePlayingVideoItsControlBarBack) {
  OpenQuietly(Camera({0, 100}));
  ui.grabberChecked = true;
  ui.captureEnabled = true;
  ui.chosenFile.reset();
  OpenVideo(state, ui);
  EXPECT_EQ(log, Concat(kBarReset, kBarGivenBack));
  EXPECT_EQ(Graph().state, GraphState::Running);
  EXPECT_EQ(state.graph.get(), &Graph());
  EXPECT_TRUE(ui.barEnabled);
  EXPECT_TRUE(ui.grabberChecked);
  EXPECT_TRUE(ui.captureEnabled);
  EXPECT_EQ(state.WorkingFolder, folder.path().string());
}

// The same three calls are made, but with zeros, since nothing was ticked and no graph is held.
TEST_F(OpenVideoTest, CancellingBeforeAnyVideoLeavesTheBarDisabled) {
  ui.grabberChecked = false;
  ui.captureEnabled = false;
  ui.chosenFile.reset();
  OpenVideo(state, ui);
  EXPECT_EQ(log, Concat(kBarReset,
                        {"SetGrabberChecked 0", "SetCaptureEnabled 0", "SetControlBarEnabled 0"}));
  EXPECT_FALSE(ui.barEnabled);
  EXPECT_EQ(state.held, GraphReferences{});
}

// other.avi has no other.log next to it. The message uses the log's path as its caption, and the
// track store keeps the first video's two frames and the slot FindFrameForTime chose.
TEST_F(OpenVideoTest, AMissingCameraLogShowsOnlyItsMessageAndChangesNothingElse) {
  OpenQuietly(Camera({0, 100}));
  FindFrameForTime(state.trackStore, kVideoStartMs + 100);
  ui.grabberChecked = true;
  ui.captureEnabled = true;
  const std::string other = folder.File("other.avi");
  WriteFileBytes(other, "");
  ui.chosenFile = other;
  OpenVideo(state, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Failed in open LOG file.");
  EXPECT_EQ(ui.messages[0].caption, folder.File("other.log"));
  EXPECT_EQ(log, Concat(Concat(kBarReset, {"message Failed in open LOG file."}), kBarGivenBack));
  EXPECT_EQ(state.trackStore.pointFrames.size(), 2u);
  EXPECT_EQ(state.trackStore.CurrentSlot, 1);
  EXPECT_EQ(state.clockOffset.startMs, kVideoStartMs);
  EXPECT_EQ(Graph().state, GraphState::Running);
  EXPECT_EQ(state.held, (GraphReferences{true, true, true, true, true}));
  EXPECT_TRUE(ui.barEnabled);
  EXPECT_TRUE(ui.grabberChecked);
  EXPECT_TRUE(ui.captureEnabled);
}

// A shifted left press and a plain right press gather 1000 - 100 = 900 ms. That is written to
// timeadj.log before the new log's minus 1.5 s correction replaces the offset.
TEST_F(OpenVideoTest, ATimeAdjustmentUnderWayIsSavedBeforeTheNextVideosLogIsRead) {
  const std::string video = Camera({0, 100});
  OpenQuietly(video);
  ui.timeAdjustChecked = true;
  ui.offsetButtonsEnabled = true;
  StepClockOffset(state, ui, OffsetTrigger::LeftButton, true);
  StepClockOffset(state, ui, OffsetTrigger::RightButton, false);
  ASSERT_EQ(state.clockOffset.adjustMs, 900);
  // The next video's log has a correction of its own, which replaces the one gathered.
  WriteTimeLog(folder.File("cam07_.log"), {CorrectionLine{'-', LogTime{0, 0, 1, 500}},
                                           VideoLine{"cam07_012", LogTime{10, 0, 0, 0}}});
  log.clear();
  ui.chosenFile = video;
  OpenVideo(state, ui);
  EXPECT_FALSE(ui.timeAdjustChecked);
  EXPECT_FALSE(ui.offsetButtonsEnabled);
  EXPECT_EQ(ReadFileBytes(folder.File("timeadj.log")), "TIMEADJ\t+\t0:0:0:900\r\n");
  EXPECT_EQ(state.clockOffset, (ClockOffset{kVideoStartMs - 1500, -1500}));
  EXPECT_THAT(log, IsSupersetOf({"SetTimeAdjustChecked 0", "SetOffsetButtonsEnabled 0"}));
  // The box is unticked and the buttons disabled before the new graph is created.
  EXPECT_LT(std::find(log.begin(), log.end(), "SetOffsetButtonsEnabled 0"),
            std::find(log.begin(), log.end(), "create graph"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(state.held.graphSeeking);
}

// Neither a cancelled dialog nor a file without a log gets far enough to save the adjustment, so
// the box stays ticked and no file appears.
TEST_F(OpenVideoTest, ATimeAdjustmentStaysUnderWayWhenNoVideoIsOpened) {
  OpenQuietly(Camera({0, 100}));
  const std::string noLog = folder.File("other.avi");
  WriteFileBytes(noLog, "");
  for (const std::optional<std::string>& chosen :
       {std::optional<std::string>{}, std::optional<std::string>{noLog}}) {
    SCOPED_TRACE(chosen.value_or("cancelled"));
    ui.timeAdjustChecked = true;
    ui.offsetButtonsEnabled = true;
    ui.chosenFile = chosen;
    OpenVideo(state, ui);
    EXPECT_TRUE(ui.timeAdjustChecked);
    EXPECT_TRUE(ui.offsetButtonsEnabled);
    EXPECT_FALSE(std::filesystem::exists(folder.File("timeadj.log")));
  }
}

// The flags tell Camera which companion files to write; false leaves that file out.
struct MissingCompanion {
  const char* name;
  bool points;
  bool trajectories;
};

TEST_F(OpenVideoTest, MissingTrackingFilesAreReportedAndTheVideoStillOpens) {
  for (const MissingCompanion& missing : {MissingCompanion{"point file", false, true},
                                          MissingCompanion{"trajectory file", true, false}}) {
    SCOPED_TRACE(missing.name);
    // Both companion files are removed first, so none written by the previous iteration remains.
    std::filesystem::remove(folder.File("cam07_012.lpa"));
    std::filesystem::remove(folder.File("cam07_012.traj"));
    log.clear();
    ui.messages.clear();
    ui.chosenFile = Camera({0, 100}, missing.points, missing.trajectories);
    OpenVideo(state, ui);
    ASSERT_FALSE(ui.messages.empty());
    for (const UserMessage& message : ui.messages) {
      EXPECT_EQ(message.owner, MessageOwner::None) << message.text;
    }
    // The message must come before "create graph", and the open must still reach Relayout with the
    // video running.
    const auto created = std::find(log.begin(), log.end(), "create graph");
    const auto firstMessage = std::find(log.begin(), log.end(), "message " + ui.messages[0].text);
    EXPECT_LT(firstMessage, created) << "reported while loading, before the graph is built";
    EXPECT_EQ(log.back(), "Relayout");
    EXPECT_TRUE(ui.barEnabled);
    EXPECT_EQ(Graph().state, GraphState::Running);
  }
}

// With no point file, the slot is -1 because there is no frame to show, yet seeking is still taken
// from the graph.
TEST_F(OpenVideoTest, AMissingPointFileSaysWhichFileCouldNotBeOpened) {
  ui.chosenFile = Camera({0}, false, true);
  OpenVideo(state, ui);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].text, kFileOpenFailedText);
  EXPECT_EQ(state.trackStore.CurrentSlot, -1);
  EXPECT_TRUE(state.held.graphSeeking);
}

// The old graph is already released when g2 fails to render, so nothing plays. Only the first of
// the five references is held, and the newly loaded track data stays.
TEST_F(OpenVideoTest, FailingToRenderLeavesNoOlderVideoPlaying) {
  OpenQuietly(Camera({0, 100}));
  maker.configure = [](ScriptedGraph& graph) { graph.renderSucceeds = false; };
  ui.chosenFile = folder.File("cam07_012.avi");
  OpenVideo(state, ui);
  EXPECT_EQ(ui.messages, std::vector<UserMessage>{GraphError(kRenderFailedText)});
  EXPECT_EQ(log, Concat(kBarReset, {"DetachVideoWindow", "g1.Stop", "g1.released", "create graph",
                                    "g2.RenderFile " + folder.File("cam07_012.avi"),
                                    "message " + std::string(kRenderFailedText)}));
  EXPECT_EQ(state.held, (GraphReferences{true, false, false, false, false}));
  EXPECT_FALSE(ui.barEnabled);
  EXPECT_EQ(state.trackStore.pointFrames.size(), 2u) << "the new file's data stays loaded";
}

// script sets up the maker to fail. lastCalls uses VIDEO in place of the clip's path.
struct GraphFailure {
  const char* name;
  std::function<void(GraphMaker&)> script;
  std::string_view message;
  CallLog lastCalls;  // what the Open did after the first graph had gone
};

TEST_F(OpenVideoTest, EachFailingGraphStepShowsItsNumberedMessageAndEndsTheOpen) {
  const GraphFailure failures[] = {
      {"no graph", [](GraphMaker& m) { m.fails = true; }, kGraphCreateFailedText, {"create graph"}},
      {"no video size",
       [](GraphMaker& m) { m.configure = [](ScriptedGraph& g) { g.sizeSucceeds = false; }; },
       kVideoSizeFailedText,
       {"create graph", "g1.RenderFile VIDEO", "g1.GetConnectedMediaType", "g1.SetBufferSamples 1",
        "AttachVideoWindow", "g1.GetVideoSize"}},
  };
  // Each case builds its own log, UI, maker and state around a graph named first, so its expected
  // log starts from kBarReset.
  for (const GraphFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    CallLog runLog;
    ScriptedUi failingUi(runLog);
    GraphMaker failingMaker(runLog);
    failure.script(failingMaker);
    PlaybackState failingState;
    failingState.graph = std::make_unique<ScriptedGraph>("first", runLog);
    failingState.createGraph = failingMaker.Factory();
    const std::string video = Camera({0});
    failingUi.chosenFile = video;
    OpenVideo(failingState, failingUi);
    CallLog expected = Concat(kBarReset, {"first.Stop", "first.released"});
    for (std::string call : failure.lastCalls) {
      // Swaps the 5-letter VIDEO placeholder for the path Camera returned.
      if (const auto at = call.find("VIDEO"); at != std::string::npos) call.replace(at, 5, video);
      expected.push_back(call);
    }
    expected.push_back("message " + std::string(failure.message));
    EXPECT_EQ(runLog, expected);
    EXPECT_EQ(failingUi.messages, std::vector<UserMessage>{GraphError(failure.message)});
    EXPECT_FALSE(failingUi.barEnabled);
    EXPECT_FALSE(failingUi.timerRunning);
    EXPECT_FALSE(failingState.held.graphControl);
    failingState.graph.reset();
  }
}

// A failed Run is still followed by Relayout, and the graph references and video size are kept;
// only the bar and the timer stay off.
TEST_F(OpenVideoTest, AFailingRunIsReportedYetSeekingAndTheLayoutFollow) {
  maker.configure = [](ScriptedGraph& graph) { graph.runSucceeds = false; };
  ui.chosenFile = Camera({0, 100});
  OpenVideo(state, ui);
  EXPECT_EQ(ui.messages, std::vector<UserMessage>{GraphError(kRunFailedText)});
  // Only the last four calls are compared, since everything before them matches a successful open.
  const CallLog tail(log.end() - 4, log.end());
  EXPECT_THAT(tail, ElementsAre("ConnectGraphEvents", "g1.Run",
                                "message " + std::string(kRunFailedText), "Relayout"));
  EXPECT_FALSE(ui.barEnabled);
  EXPECT_FALSE(ui.timerRunning);
  EXPECT_TRUE(state.held.graphSeeking);
  EXPECT_TRUE(state.held.graphControl);
  EXPECT_EQ(state.videoSize, (VideoSize{640, 480}));
}

}  // namespace
}  // namespace ostrel::testing
