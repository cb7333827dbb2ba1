// The wider search the alignment offers when the answer may lie beyond the range searched.
#include "viewer/alignment_control.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(WiderAlignmentRequestTest, ThreeTimesTheRangeUpToAnHourEitherWay) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {10'000, 30'000},       {30'000, 90'000},           {1'000, 3'000},
      {1'199'999, 3'599'997}, {1'200'000, 3'600'000},     {1'200'001, 3'600'000},
      {3'600'000, 3'600'000}, {2'000'000'000, 3'600'000},
  };
  for (const auto& [range, wider] : cases) {
    const AlignmentRequest request{"cam07_012.avi", ClockOffset{36'000'000, -1'500}, range};
    const AlignmentRequest widened = WiderAlignmentRequest(request);
    EXPECT_EQ(widened.rangeMs, wider) << range;
    EXPECT_EQ(widened.video, request.video);
    EXPECT_EQ(widened.offset, request.offset);
  }
}

}  // namespace
}  // namespace ostrel
