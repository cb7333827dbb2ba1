/*
 * A ShellHandlers that acts on nothing and turns each handler call it overrides into a string
 * appended to calls, so a test can compare the whole sequence against a list of expected strings.
 * Arguments become part of the string: the step direction, the speed change, the ignored command
 * id, and the offset trigger's name with " shift" appended when Shift was held. A new instance
 * starts with no calls.
 */
#pragma once

#include <string>
#include <vector>

#include "app/shell_dispatch.h"

namespace ostrel::testing {

// Notes which handler the dispatch reached, with its arguments, instead of acting.
class RecordingHandlers : public ShellHandlers {
 public:
  void ExitViewer() override { calls.push_back("ExitViewer"); }
  void OpenVideo() override { calls.push_back("OpenVideo"); }
  void StopPlayback() override { calls.push_back("StopPlayback"); }
  void StartPlayback() override { calls.push_back("StartPlayback"); }
  void RewindToStart() override { calls.push_back("RewindToStart"); }
  void StepOffset(OffsetTrigger trigger, bool shift) override;
  void ToggleGrabber() override { calls.push_back("ToggleGrabber"); }
  void Capture() override { calls.push_back("Capture"); }
  void ToggleTimeAdjustment() override { calls.push_back("ToggleTimeAdjustment"); }
  void ShowFrameTime() override { calls.push_back("ShowFrameTime"); }
  void PlaybackTick() override { calls.push_back("PlaybackTick"); }
  void SeekFromTrackbar() override { calls.push_back("SeekFromTrackbar"); }
  void FollowShownFrame() override { calls.push_back("FollowShownFrame"); }
  void DrainGraphEvents() override { calls.push_back("DrainGraphEvents"); }
  // Any step other than Forward is recorded as Back.
  void StepFrame(FrameStep step) override {
    calls.push_back(step == FrameStep::Forward ? "StepFrame Forward" : "StepFrame Back");
  }
  void TogglePlayback() override { calls.push_back("TogglePlayback"); }
  void ChangeSpeed(SpeedChange change) override {
    calls.push_back(change == SpeedChange::Faster ? "ChangeSpeed Faster" : "ChangeSpeed Slower");
  }
  void IgnoreCommand(int id) override { calls.push_back("IgnoreCommand " + std::to_string(id)); }

  // In call order, one entry per handler reached; never cleared, so each test case needs a fresh
  // instance.
  std::vector<std::string> calls;
};

// The trigger's integer value indexes the names table, so the table's order has to follow
// OffsetTrigger's values: a trigger of value 2 with shift records "StepOffset LeftButton shift".
inline void RecordingHandlers::StepOffset(OffsetTrigger trigger, bool shift) {
  const char* names[] = {"LeftArrowKey", "RightArrowKey", "LeftButton", "RightButton"};
  calls.push_back(std::string("StepOffset ") + names[static_cast<int>(trigger)] +
                  (shift ? " shift" : ""));
}

}  // namespace ostrel::testing
