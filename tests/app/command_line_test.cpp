/*
 * Checks what the command line settles before any display is opened. AnswerBeforeDisplay answers
 * help and version with exit code 0, ends with one line on standard error and code 1 when no
 * display can be reached, and returns nothing when any way to one exists. ReadVideoArgument keeps
 * a lone argument as the video and reports the rest as ignored. Each test feeds an environment
 * built from a map in place of the process's own.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace ostrel {
namespace {

// An environment holding only `variables`.
EnvironmentReader Environment(std::map<std::string, std::string> variables) {
  // The map is moved into the lambda, so the pointers it hands out stay valid as long as the
  // reader does; a name not in the map yields nullptr.
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay) {
  const struct {
    std::vector<std::string> args;
    std::string start;
  } cases[] = {
      {{"ostrel", "--help"}, "Usage: ostrel [VIDEO]\n"},
      {{"ostrel", "-h"}, "Usage: ostrel [VIDEO]\n"},
      {{"ostrel", "clip.avi", "--help"}, "Usage: ostrel [VIDEO]\n"},
      {{"ostrel", "--version"}, "ostrel " OSTREL_VERSION "\n"},
  };
  for (const auto& line : cases) {
    SCOPED_TRACE(line.args.back());
    // An empty environment has no display, yet help and version are still answered, so they come
    // before that check; a video given before --help changes nothing.
    const std::optional<EarlyExit> answer = AnswerBeforeDisplay(line.args, Environment({}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->exitCode, 0);
    EXPECT_EQ(answer->out.substr(0, line.start.size()), line.start);
    EXPECT_TRUE(answer->err.empty());
  }
}

TEST(CommandLineTest, WithoutAnyDisplayItEndsWithOneLineOnStandardError) {
  // A DISPLAY that is set but empty counts as no display at all.
  const std::optional<EarlyExit> answer =
      AnswerBeforeDisplay({"ostrel", "clip.avi"}, Environment({{"DISPLAY", ""}}));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->exitCode, 1);
  EXPECT_TRUE(answer->out.empty());
  // The first newline is the last character, so the message is exactly one line.
  EXPECT_EQ(answer->err.find('\n'), answer->err.size() - 1) << answer->err;
  EXPECT_NE(answer->err.find("no display"), std::string::npos) << answer->err;
}

TEST(CommandLineTest, AnyWayToADisplayLetsTheViewerStart) {
  const struct {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
  } cases[] = {
      {{"ostrel"}, {{"DISPLAY", ":0"}}},
      {{"ostrel"}, {{"WAYLAND_DISPLAY", "wayland-0"}}},
      {{"ostrel"}, {{"QT_QPA_PLATFORM", "offscreen"}}},
      {{"ostrel", "-platform", "offscreen"}, {}},
  };
  for (const auto& line : cases) {
    SCOPED_TRACE(line.args.size());
    EXPECT_FALSE(AnswerBeforeDisplay(line.args, Environment(line.environment)));
  }
}

TEST(CommandLineTest, TheVideoIsTheOneArgumentThatIsNoOption) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> video;
    std::string ignored;
  } cases[] = {
      {{"ostrel"}, std::nullopt, ""},
      {{"ostrel", "clip01.avi"}, "clip01.avi", ""},
      {{"ostrel", "/x/My Videos/cam 1.avi"}, "/x/My Videos/cam 1.avi", ""},
      {{"ostrel", "-"}, "-", ""},
      {{"ostrel", "a.avi", "b.avi"},
       std::nullopt,
       "ostrel: ignoring the arguments a.avi b.avi (usage: ostrel [VIDEO])\n"},
      {{"ostrel", "--open", "/x/v.avi"},
       std::nullopt,
       "ostrel: ignoring the arguments --open /x/v.avi (usage: ostrel [VIDEO])\n"},
      {{"ostrel", "--fullscreen"},
       std::nullopt,
       "ostrel: ignoring the arguments --fullscreen (usage: ostrel [VIDEO])\n"},
  };
  for (const auto& line : cases) {
    SCOPED_TRACE(line.args.back());
    // A lone "-" or a path with spaces is taken as the video; two arguments, or one starting with
    // "--", give no video, and every argument after the program's name is named as ignored.
    const VideoArgument read = ReadVideoArgument(line.args);
    EXPECT_EQ(read.video, line.video);
    EXPECT_EQ(read.ignored, line.ignored);
  }
}

}  // namespace
}  // namespace ostrel
