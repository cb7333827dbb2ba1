#pragma once

#include <string_view>

#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

inline constexpr std::string_view kOpenDialogTitle = "動画ファイルを開く";
inline constexpr std::string_view kVideoFilesFilter =
    "動画ファイル (*.avi *.asf *mpg *.mpeg *.mov *.wmv)";
inline constexpr std::string_view kAllFilesFilter = "All Files (*)";

// The texts an Open shows when building the graph fails, each under kGraphErrorCaption and
// owned by the main window. Their numbers are the ones the users' manuals cite; the steps a
// GStreamer graph cannot fail on its own (2 to 5, 7 to 10, 12 to 14, 16) never show.
inline constexpr std::string_view kGraphErrorCaption = "アプリケーションエラー";

inline constexpr std::string_view kGraphCreateFailedText =
    "FilterGraphオブジェクトの取得に失敗しました";                                         // 1
inline constexpr std::string_view kRenderFailedText = "ファイルの読み込みに失敗しました";  // 6
inline constexpr std::string_view kVideoSizeFailedText =
    "ビデオ・サイズの取得に失敗しました";                                 // 11
inline constexpr std::string_view kRunFailedText = "再生に失敗しました";  // 15

// The "Open AVI" command. The bar is disabled while the user chooses a file; a cancelled
// choice, or a file without a camera log, gives it back as it was to the video that plays
// on. Otherwise: a time adjustment under way is finished and saved as clearing its box
// would; the log sets the clock offset; the tracking data is loaded (what is missing is
// reported, the video opens anyway) and the frame for its start found; a new graph renders
// it, shows its picture in the main window and runs. Only a running graph enables the bar
// again and starts the playback timer; the picture is letterboxed last. A failing step is
// reported and ends the Open; the previous video is let go before the new graph is made, so
// nothing of it plays on under the new file's data.
void OpenVideo(PlaybackState& state, PlaybackUi& ui);

// Cuts the picture and notifications from the held graph, stops it and lets it go.
void ReleaseGraph(PlaybackState& state, PlaybackUi& ui);

}  // namespace ostrel
