/*
 * Builds the text of truth.json for a hard scene. TruthJson adds one key per property of the plan,
 * in a fixed order, to a JsonObject, which joins the lines as it goes and adds the braces only in
 * Text(). CategoryName supplies the category's string. Every double is rounded to three decimals
 * before it is written.
 */
#include "tools/demo/hard_truth.h"

#include <cmath>
#include <sstream>

namespace ostrel::demo {
namespace {

// One "key": value line of the object; the last one goes without a comma.
class JsonObject {
 public:
  void Add(const std::string& key, const std::string& rawValue) {
    // A separator goes before every line but the first, so the last line never ends in a comma; an
    // object with no keys gives "{\n\n}\n".
    if (!text_.empty()) text_ += ",\n";
    text_ += "  \"" + key + "\": " + rawValue;
  }
  // This overload is needed because a string literal would otherwise convert to bool, a standard
  // conversion, rather than to std::string.
  void Add(const std::string& key, const char* text) { Add(key, "\"" + std::string(text) + "\""); }
  void Add(const std::string& key, bool value) { Add(key, std::string(value ? "true" : "false")); }
  void Add(const std::string& key, long long value) { Add(key, std::to_string(value)); }
  // An int would fit the long long, double and bool overloads equally well, which is ambiguous;
  // this overload forwards ints to the long long one.
  void Add(const std::string& key, int value) { Add(key, static_cast<long long>(value)); }
  void Add(const std::string& key, double value) {
    std::ostringstream number;
    // Rounds to three decimals, for example 2.34567 becomes 2345.67, then 2346, then 2.346. The
    // stream's default precision of six significant digits still shortens large values, so
    // 12345.678 prints as 12345.7.
    number << std::round(value * 1000.0) / 1000.0;
    Add(key, number.str());
  }
  std::string Text() const { return "{\n" + text_ + "\n}\n"; }

 private:
  std::string text_;
};

}  // namespace

const char* CategoryName(HardCategory category) {
  switch (category) {
    case HardCategory::Inside: return "inside";
    case HardCategory::Outside: return "outside";
    case HardCategory::Still: return "still";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

std::string TruthJson(const HardPlan& plan, const std::string& video) {
  JsonObject json;
  json.Add("seed", static_cast<long long>(plan.seed));
  json.Add("video", video.c_str());
  json.Add("category", CategoryName(plan.category));
  json.Add("width", plan.width);
  json.Add("height", plan.height);
  json.Add("fps", plan.fps);
  json.Add("seconds", plan.seconds);
  json.Add("frames", plan.frames());
  json.Add("container", plan.codec.extension.c_str());
  json.Add("codec", plan.codec.name.c_str());
  json.Add("trackerEvery", plan.tracker.every);
  json.Add("trackerJitterMs", plan.tracker.jitterMs);
  json.Add("centreNoisePx", plan.tracker.centreNoisePx);
  json.Add("missRate", plan.tracker.missRate);
  json.Add("falseRate", plan.tracker.falseRate);
  json.Add("featuresPerObject", plan.tracker.featuresPerObject);
  json.Add("movingObjects", plan.MovingObjects());
  // Parked objects are all the objects less the moving ones.
  json.Add("parkedObjects", static_cast<int>(plan.objects.size()) - plan.MovingObjects());
  json.Add("noiseSigma", plan.noiseSigma);
  json.Add("exposureSteps", static_cast<int>(plan.exposure.steps.size()));
  json.Add("trueStartMs", static_cast<long long>(plan.clock.trueStartMs));
  json.Add("logStartMs", static_cast<long long>(plan.clock.LogStartMs()));
  json.Add("errorMs", static_cast<long long>(plan.clock.errorMs));
  json.Add("driftMsPerMinute", plan.clock.driftMsPerMinute);
  json.Add("adjustMs", plan.AdjustMs());
  json.Add("adjustMsAtStart", plan.AdjustMsAtStart());
  json.Add("adjustMsAtEnd", plan.AdjustMsAtEnd());
  json.Add("still", plan.category == HardCategory::Still);
  json.Add("inRange", plan.InRange());
  json.Add("rangeMs", static_cast<long long>(kHardSceneRangeMs));
  return json.Text();
}

}  // namespace ostrel::demo
