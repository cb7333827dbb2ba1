// The comparison of picture motion with tracking data, on pictures and scores made in memory:
// the motion map's sums, where the scores of the candidate shifts peak for a moving object
// and its detections, and how the scores are judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "align/alignment_scorer.h"
#include "align/alignment_suggestion.h"
#include "align/motion_map.h"
#include "align/slot_regions.h"
#include "align/small_grey.h"
#include "tests/support/point_file_writer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trajectory_file_writer.h"
#include "track/track_data.h"

namespace ostrel {
namespace {

constexpr std::int32_t kWidth = 160;
constexpr std::int32_t kHeight = 120;

struct Picture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 20);
  GreyPicture View() const { return {pixels, kWidth, kHeight, kWidth}; }
};

TEST(MotionMap, MeansOfTheChangeUnderRectangles) {
  Picture before;
  Picture after;
  for (int y = 10; y < 20; ++y)
    for (int x = 30; x < 40; ++x) after.pixels[y * kWidth + x] = 120;  // +100 on 10 x 10
  MotionMap motion;
  ASSERT_TRUE(motion.Build(before.View(), after.View()));
  EXPECT_DOUBLE_EQ(motion.Mean(), 100.0 * 100 / (kWidth * kHeight));
  EXPECT_DOUBLE_EQ(*motion.MeanIn({30, 10, 40, 20}), 100.0);
  EXPECT_DOUBLE_EQ(*motion.MeanIn({35, 10, 45, 20}), 50.0);
  EXPECT_DOUBLE_EQ(*motion.MeanIn({0, 0, 10, 10}), 0.0);
  // Cut to the picture, and nothing at all when wholly outside or empty.
  EXPECT_DOUBLE_EQ(*motion.MeanIn({-100, -100, 5, 5}), 0.0);
  EXPECT_FALSE(motion.MeanIn({kWidth, 0, kWidth + 9, 9}).has_value());
  EXPECT_FALSE(motion.MeanIn({50, 50, 50, 60}).has_value());
}

TEST(MotionMap, RefusesPicturesThatDoNotMatchTheirSize) {
  Picture full;
  const std::vector<std::uint8_t> shortRow(kWidth * kHeight - 1, 0);
  const GreyPicture cut{shortRow, kWidth, kHeight, kWidth};
  const GreyPicture otherSize{full.pixels, kWidth / 2, kHeight, kWidth / 2};
  MotionMap motion;
  EXPECT_FALSE(motion.Build(full.View(), cut));
  EXPECT_FALSE(motion.Build(full.View(), otherSize));
  EXPECT_EQ(motion.width(), 0);
  EXPECT_DOUBLE_EQ(motion.Mean(), 0.0);
}

TEST(ShrinkGrey, AveragesRunsAlongTheMiddleRowOfEachBlock) {
  // 8 x 4, stride 10: each row's pixels count up from the row's number times 10.
  std::vector<std::uint8_t> full(10 * 4, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) full[y * 10 + x] = static_cast<std::uint8_t>(y * 10 + x);
  std::vector<std::uint8_t> out;
  const GreyPicture small = ShrinkGrey({full, 8, 4, 10}, 4, out);
  ASSERT_EQ(small.width, 4);
  ASSERT_EQ(small.height, 2);
  // Rows 1 and 3 are the middles of the 2 x 2 blocks: (10 + 11) / 2 = 10, and so on.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{10, 12, 14, 16, 30, 32, 34, 36}));
  // Wider than asked for is never made narrower: a factor of 1 keeps the picture.
  EXPECT_EQ(ShrinkGrey({full, 8, 4, 10}, 100, out).width, 8);
  // A picture too short for its stated size gives nothing.
  EXPECT_EQ(ShrinkGrey({std::span(full).first(30), 8, 4, 10}, 4, out).width, 0);
}

// A bright square wandering over a still background on a path that never repeats within
// the test, with a tracker's detections of it: clock 1000 + 40 ms a frame at 25 frames a
// second, so playback position 0 belongs on clock 1000.
constexpr std::int32_t kFrames = 100;
constexpr std::int32_t kFrameMs = 40;
constexpr std::int32_t kTrueStartMs = 1000;

struct SquarePlace {
  double x;  // centre in pixels
  double y;
};

SquarePlace PlaceAt(int frame) {
  return {80.0 + 60.0 * std::sin(frame * 0.11), 60.0 + 40.0 * std::sin(frame * 0.07 + 1.0)};
}

Picture SceneAt(int frame) {
  Picture picture;
  const SquarePlace place = PlaceAt(frame);
  for (int y = static_cast<int>(place.y) - 5; y < static_cast<int>(place.y) + 5; ++y)
    for (int x = static_cast<int>(place.x) - 5; x < static_cast<int>(place.x) + 5; ++x)
      picture.pixels[y * kWidth + x] = 220;
  return picture;
}

// Short decimals (whole pixels across, 1/1024 up), so that every sample line stays within
// the length a trajectory file's reader takes in one piece.
TrackPoint Normalised(double x, double y) {
  return {std::round(x) / kWidth, std::round(1024.0 * (1.0 - y / kHeight)) / 1024.0};
}

enum class Detections { Points, Boxes };

void WriteTracks(const testing::TempFolder& folder, Detections kind) {
  std::vector<testing::PointRecord> records;
  testing::TrajectoryRecord trajectory{7, 0, 0.0, 0.0, 0.0, {}};
  for (int frame = 0; frame < kFrames; ++frame) {
    const SquarePlace p = PlaceAt(frame);
    const std::int32_t clock = kTrueStartMs + frame * kFrameMs;
    std::vector<TrackPoint> points;
    if (kind == Detections::Points)
      points = {Normalised(p.x - 5, p.y - 5), Normalised(p.x + 5, p.y + 5)};
    records.emplace_back(frame, clock, points);
    trajectory.samples.push_back({frame,
                                  clock,
                                  {Normalised(p.x - 6, p.y - 6), Normalised(p.x + 6, p.y - 6),
                                   Normalised(p.x + 6, p.y + 6), Normalised(p.x - 6, p.y + 6)},
                                  1.0,
                                  0});
  }
  testing::WritePointFile(folder.path() / "square.lpa", records);
  std::vector<testing::TrajectoryRecord> trajectories;
  if (kind == Detections::Boxes) trajectories.push_back(trajectory);
  testing::WriteTrajectoryFile(folder.path() / "square.traj", trajectories);
}

// Plays the scene to `scorer`, each frame's motion taken between its neighbours.
void PlayScene(AlignmentScorer& scorer) {
  std::vector<Picture> scene;
  for (int frame = 0; frame < kFrames; ++frame) scene.push_back(SceneAt(frame));
  for (int frame = 1; frame + 1 < kFrames; ++frame) {
    MotionMap motion;
    EXPECT_TRUE(motion.Build(scene[frame - 1].View(), scene[frame + 1].View()));
    scorer.AddFrame(ReferenceTime{frame} * kFrameMs * 10'000, motion);
  }
}

TEST(AlignmentScorer, PeaksAtTheShiftThatPutsTheDetectionsOnTheMotion) {
  struct Case {
    Detections kind;
    std::int32_t startError;
  };
  for (const Case c : {Case{Detections::Points, 0}, Case{Detections::Points, 200},
                       Case{Detections::Boxes, -360}, Case{Detections::Boxes, 120}}) {
    SCOPED_TRACE(::testing::Message()
                 << "boxes " << (c.kind == Detections::Boxes) << ", error " << c.startError);
    testing::TempFolder folder;
    WriteTracks(folder, c.kind);
    TrackStore store;
    testing::RecordingMessages messages;
    LoadTrackData(store, folder.File("square.avi"), messages);
    ASSERT_FALSE(store.pointFrames.empty());
    AlignmentScorer scorer(store, ClockOffset{kTrueStartMs + c.startError, 0},
                           CandidateShifts(600, kFrameMs));
    PlayScene(scorer);
    EXPECT_EQ(store.CurrentSlot, -1);
    EXPECT_EQ(scorer.framesWithMotion(), kFrames - 2);
    EXPECT_EQ(scorer.framesWithDetections(), kFrames - 2);

    const AlignmentSuggestion suggestion =
        JudgeScores(scorer.shifts(), scorer.scores(), scorer.compared(), scorer.framesWithMotion(),
                    scorer.framesWithDetections());
    EXPECT_EQ(suggestion.verdict, AlignmentVerdict::Found);
    EXPECT_NEAR(suggestion.shiftMs, -c.startError, kFrameMs / 2);
    EXPECT_GT(suggestion.confidence, 0.5);
  }
}

TEST(AlignmentScorer, AStillPictureOrNoDetectionsGiveNothingToCompare) {
  testing::TempFolder folder;
  WriteTracks(folder, Detections::Points);
  TrackStore store;
  testing::RecordingMessages messages;
  LoadTrackData(store, folder.File("square.avi"), messages);

  AlignmentScorer still(store, ClockOffset{kTrueStartMs, 0}, CandidateShifts(400, kFrameMs));
  MotionMap none;
  ASSERT_TRUE(none.Build(SceneAt(3).View(), SceneAt(3).View()));
  for (int frame = 0; frame < 50; ++frame) still.AddFrame(ReferenceTime{frame} * 400'000, none);
  EXPECT_EQ(still.framesWithMotion(), 0);
  EXPECT_EQ(JudgeScores(still.shifts(), still.scores(), still.compared(), still.framesWithMotion(),
                        still.framesWithDetections())
                .verdict,
            AlignmentVerdict::NoMotion);

  // The same detections an hour away from the video: no shift within reach meets them.
  AlignmentScorer away(store, ClockOffset{kTrueStartMs + 3'600'000, 0},
                       CandidateShifts(400, kFrameMs));
  MotionMap moving;
  ASSERT_TRUE(moving.Build(SceneAt(3).View(), SceneAt(5).View()));
  for (int frame = 0; frame < 50; ++frame) away.AddFrame(ReferenceTime{frame} * 400'000, moving);
  EXPECT_EQ(away.framesWithDetections(), 0);
  const AlignmentSuggestion suggestion =
      JudgeScores(away.shifts(), away.scores(), away.compared(), away.framesWithMotion(),
                  away.framesWithDetections());
  EXPECT_EQ(suggestion.verdict, AlignmentVerdict::NoDetections);
  EXPECT_EQ(suggestion.shiftMs, 0);
  EXPECT_EQ(suggestion.confidence, 0.0);
}

// Frames of the square's scene played 5 s apart: each lands in a stretch of its own, and the
// stretches add up to the whole.
TEST(AlignmentScorer, TalliesTheVideoInStretchesThatAddUpToTheWhole) {
  testing::TempFolder folder;
  WriteTracks(folder, Detections::Boxes);
  TrackStore store;
  testing::RecordingMessages messages;
  LoadTrackData(store, folder.File("square.avi"), messages);
  AlignmentScorer scorer(store, ClockOffset{kTrueStartMs, 0}, CandidateShifts(200, kFrameMs));
  MotionMap motion;
  constexpr int kPlayed = 4;
  for (int k = 0; k < kPlayed; ++k) {
    const int frame = 10 + k * 20;
    ASSERT_TRUE(motion.Build(SceneAt(frame - 1).View(), SceneAt(frame + 1).View()));
    // Only the first lies within the tracking data's four seconds; the others are beyond it.
    scorer.AddFrame(ReferenceTime{frame} * kFrameMs * 10'000 + ReferenceTime{k} * 50'000'000,
                    motion);
  }
  ASSERT_EQ(scorer.stretchLength(), ReferenceTime{50'000'000});
  const std::vector<AlignmentScorer::Tally>& stretches = scorer.stretches();
  ASSERT_EQ(stretches.size(), static_cast<std::size_t>(kPlayed));
  AlignmentScorer::Tally sum(scorer.shifts().size());
  for (const AlignmentScorer::Tally& stretch : stretches) {
    EXPECT_EQ(stretch.framesWithMotion, 1);
    sum.Add(stretch);
  }
  EXPECT_EQ(stretches[0].framesWithDetections, 1);
  EXPECT_EQ(stretches[1].framesWithDetections, 0);
  EXPECT_GT(*std::max_element(stretches[0].scores.begin(), stretches[0].scores.end()), 0.0);
  EXPECT_EQ(sum.framesWithMotion, scorer.framesWithMotion());
  EXPECT_EQ(sum.framesWithDetections, scorer.framesWithDetections());
  for (std::size_t i = 0; i < sum.scores.size(); ++i)
    EXPECT_DOUBLE_EQ(sum.scores[i], scorer.scores()[i]) << i;
}

// A tracking frame of 1,000 points sends an even sample of its regions, weighted up: the
// sample's vote is the whole frame's within a few percent, on a map that moves only on its
// left half.
TEST(SlotRegions, AFrameOfManyPointsVotesWithAnEvenSampleOfThem) {
  testing::TempFolder folder;
  std::vector<TrackPoint> points;
  for (int i = 0; i < 1000; ++i) points.push_back({(i % 40 + 0.5) / 40.0, (i / 40 + 0.5) / 25.0});
  testing::WritePointFile(folder.path() / "many.lpa", {{0, 1000, points}});
  testing::WriteTrajectoryFile(folder.path() / "many.traj", {});
  TrackStore store;
  testing::RecordingMessages messages;
  LoadTrackData(store, folder.File("many.avi"), messages);
  store.CurrentSlot = 0;

  Picture before;
  Picture after;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth / 2; ++x) after.pixels[y * kWidth + x] = 120;
  MotionMap motion;
  ASSERT_TRUE(motion.Build(before.View(), after.View()));

  SlotRegions regions(store);
  const SlotVotes& votes = regions.OfCurrentSlot(kWidth, kHeight);
  ASSERT_EQ(votes.regions.size(), kMostVotingRegions);
  EXPECT_DOUBLE_EQ(votes.weight, 1000.0 / kMostVotingRegions);
  double sampled = 0.0;
  for (const MotionRegion& region : votes.regions) sampled += motion.MeanOf(region);
  // Half the points lie on the moving half, each over a change of 100.
  EXPECT_NEAR(sampled * votes.weight, 500 * 100.0, 500 * 100.0 * 0.05);
}

TEST(CandidateShifts, CoverTheRangeInStepsThroughZero) {
  EXPECT_EQ(CandidateShifts(100, 40), (std::vector<std::int32_t>{-80, -40, 0, 40, 80}));
  EXPECT_EQ(CandidateShifts(40, 40), (std::vector<std::int32_t>{-40, 0, 40}));
  EXPECT_EQ(CandidateShifts(39, 40), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(CandidateShifts(0, 40).empty());
  EXPECT_TRUE(CandidateShifts(-100, 40).empty());
  EXPECT_TRUE(CandidateShifts(100, 0).empty());
}

// Scores of shifts -400 to +400 ms in steps of 40: a low, slightly uneven floor with
// `peaks` raised on it.
std::vector<double> Floor() {
  std::vector<double> scores;
  for (int i = 0; i < 21; ++i) scores.push_back(0.1 * (i % 3));
  return scores;
}

TEST(JudgeScores, ReadsThePeakAndHowItStandsOut) {
  const std::vector<std::int32_t> shifts = CandidateShifts(400, 40);
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> raised;  // index, score
    AlignmentVerdict verdict;
    std::int32_t shiftMs;
    std::vector<int> sparse = {};  // indices compared on a tenth of the frames of the others
  };
  const std::vector<Case> cases = {
      {"one clear peak", {{5, 10.0}}, AlignmentVerdict::Found, -200},
      // The middle of the lobe (above 0.1 + 0.3 x 9.9), each shift weighted by the square of
      // how far it rises over the lobe's threshold:
      // (120 x 1.93^2 + 160 x 6.93^2 + 200 x 5.93^2) / (1.93^2 + 6.93^2 + 5.93^2).
      {"a peak leaning right", {{13, 5.0}, {14, 10.0}, {15, 9.0}}, AlignmentVerdict::Found, 174},
      // Read by its middle (81), not by the highest shift (120) the noise picked.
      {"a flat, noisy top",
       {{10, 9.0}, {11, 9.8}, {12, 9.4}, {13, 10.0}, {14, 9.2}},
       AlignmentVerdict::Found,
       81},
      {"a peak with shoulders of its own",
       {{8, 6.0}, {9, 4.0}, {10, 10.0}, {11, 4.0}, {12, 6.0}},
       AlignmentVerdict::Found,
       0},
      {"a long slope of its own",
       {{6, 2.0},
        {7, 4.0},
        {8, 6.0},
        {9, 8.0},
        {10, 10.0},
        {11, 8.0},
        {12, 6.0},
        {13, 4.0},
        {14, 2.0}},
       AlignmentVerdict::Found,
       0},
      {"two equal neighbours", {{11, 10.0}, {12, 10.0}}, AlignmentVerdict::Found, 60},
      {"a peak at the range's edge", {{20, 10.0}, {19, 4.0}}, AlignmentVerdict::Edge, 0},
      {"a lobe that runs into the range's start",
       {{0, 7.0}, {1, 9.0}, {2, 10.0}, {3, 6.0}},
       AlignmentVerdict::Edge,
       0},
      {"two equal peaks far apart", {{2, 10.0}, {17, 10.0}}, AlignmentVerdict::Ambiguous, 0},
      {"a runner-up nearly as high", {{3, 10.0}, {16, 9.5}}, AlignmentVerdict::Ambiguous, 0},
      {"a peak hardly above the floor's noise", {{5, 0.6}}, AlignmentVerdict::Ambiguous, 0},
      {"nothing raised", {}, AlignmentVerdict::Ambiguous, 0},
      // A log far off leaves shifts where the tracking data meets few frames: their scores
      // neither win nor count as the floor, and a lobe running into them may go on there.
      {"a higher score on too few frames",
       {{4, 10.0}, {15, 20.0}},
       AlignmentVerdict::Found,
       -240,
       {15, 16, 17, 18, 19, 20}},
      {"a lobe that runs into shifts of too few frames",
       {{13, 10.0}, {14, 8.0}},
       AlignmentVerdict::Edge,
       0,
       {15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> scores = Floor();
    for (const auto& [index, score] : c.raised) scores[static_cast<std::size_t>(index)] = score;
    std::vector<std::int32_t> compared(shifts.size(), 100);
    for (const int index : c.sparse) compared[static_cast<std::size_t>(index)] = 10;
    const AlignmentSuggestion suggestion = JudgeScores(shifts, scores, compared, 100, 100);
    EXPECT_EQ(suggestion.verdict, c.verdict);
    EXPECT_EQ(suggestion.shiftMs, c.shiftMs);
    if (c.verdict == AlignmentVerdict::Found) {
      EXPECT_GE(suggestion.confidence, 0.45);
      EXPECT_LT(suggestion.runnerUp, 0.3);
    } else {
      EXPECT_LT(suggestion.confidence, 0.45);
    }
  }
}

TEST(JudgeScores, WithoutMotionOrDetectionsThereIsNoGuess) {
  const std::vector<std::int32_t> shifts = CandidateShifts(400, 40);
  std::vector<double> scores = Floor();
  scores[4] = 10.0;
  const std::vector<std::int32_t> compared(shifts.size(), 100);
  EXPECT_EQ(JudgeScores(shifts, scores, compared, 0, 100).verdict, AlignmentVerdict::NoMotion);
  EXPECT_EQ(JudgeScores(shifts, scores, compared, 100, 0).verdict, AlignmentVerdict::NoDetections);
  // No shift that met tracking data on any frame: nothing to judge.
  EXPECT_EQ(
      JudgeScores(shifts, scores, std::vector<std::int32_t>(shifts.size(), 0), 100, 100).verdict,
      AlignmentVerdict::NoDetections);
  // Scores that do not belong to the shifts are not read.
  EXPECT_EQ(JudgeScores(shifts, std::vector<double>(3, 1.0), compared, 100, 100).shiftMs, 0);
}

}  // namespace
}  // namespace ostrel
