#pragma once

#include <optional>
#include <string_view>

#include "video/reference_time.h"
#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

inline constexpr std::string_view kFrameTimeCaption = "Frame time in millisec";

// Play and stop (a pause: position, picture, trackbar and overlays stay). Each acts only
// once an Open has taken the graph's control into use.
void StartPlayback(PlaybackState& state);
void StopPlayback(PlaybackState& state);

// Back to position 0. The run state stays; the tracking frame and the overlays follow once
// the picture shows the frame sought, the trackbar with the next tick.
void RewindToStart(PlaybackState& state);

// Seeks to the trackbar's percentage of the video once the user has let go of the thumb;
// nothing when the end of the video is unknown. As for a rewind, the tracking frame and the
// overlays follow the picture when it shows the frame sought.
void SeekFromTrackbar(PlaybackState& state, PlaybackUi& ui);

// Seeks to `target`, kept within the video, and puts the trackbar's thumb there; as for a
// trackbar seek, the tracking frame and the overlays follow the picture when it shows the
// frame sought. Nothing before an Open has made the video seekable or while its end is
// unknown.
void SeekToPosition(PlaybackState& state, PlaybackUi& ui, ReferenceTime target);

// Where the picture on screen lies in the video, and the video's length.
struct PlaybackExtent {
  ReferenceTime shown = 0;
  ReferenceTime stop = 0;

  bool operator==(const PlaybackExtent&) const = default;
};

// Nothing before an Open has made the video seekable, or while its length is unknown.
std::optional<PlaybackExtent> ReadPlaybackExtent(const PlaybackState& state);

// The timer's step while the graph runs: the trackbar follows the position.
void PlaybackTick(PlaybackState& state, PlaybackUi& ui);

// The picture shows another frame (or was laid out anew): the tracking frame is looked up
// for that frame's own time and the overlays redrawn for it when they show anything else, so
// that overlay and capture always describe the picture on screen, playing or not.
void FollowShownFrame(PlaybackState& state, PlaybackUi& ui);

// Reads every waiting event of the graph. The end of the stream rewinds, so a video plays
// in a loop; a playback failure is told to the user once and stops the video.
void DrainGraphEvents(PlaybackState& state, PlaybackUi& ui);

// After the clock offset moved: the trackbar set, the frame for the shown picture's new
// VideoTime found afresh, and the overlays redrawn at once, whether the video runs or not.
void ResyncAfterOffsetChange(PlaybackState& state, PlaybackUi& ui);

// Puts the trackbar's thumb at current's percentage of stop (64-bit, truncated); a stop of
// 0 leaves it where it is.
void ShowPlaybackPercent(PlaybackUi& ui, ReferenceTime current, ReferenceTime stop);

// Tells the VideoTime of the playback position in a modeless box of its own.
void ShowFrameTime(PlaybackState& state, PlaybackUi& ui);

}  // namespace ostrel
