/*
 * Holds the shared pieces that the commands' command lines are built from. These are error
 * prefixes and usage errors, help text with a fixed program name wrapped to 80 columns, the parse
 * step that may settle a run early, and the VIDEO path made absolute. WrapText splits text at
 * newlines and wraps each line with WrapLine, which breaks it at spaces under the indent that
 * HangingIndent finds.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <filesystem>

#include "cli/cli_app.h"

namespace ostrel::cli {

std::string ErrorPrefix(std::string_view command) {
  std::string prefix = "ostrel-cli";
  if (!command.empty()) prefix.append(" ").append(command);
  return prefix + ": ";
}

int CommandUsageError(std::string_view command, const std::string& text, std::ostream& err) {
  err << ErrorPrefix(command) << text << " (see 'ostrel-cli " << command << " --help')\n";
  return kExitUsage;
}

namespace {

// Where the continuation lines of `line` start: under the text after the first gap of two
// or more spaces that follows the line's first word, or else under its first character.
std::size_t HangingIndent(std::string_view line) {
  // An empty or all-space line has no non-space character, so the indent becomes the line's length
  // instead of npos.
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
  // In "  inspect VIDEO   report what", first is 2, the gap starts at 15, and next is 18, so
  // continuation lines sit under "report".
  const std::size_t gap = line.find("  ", first);
  if (gap == std::string_view::npos) return first;
  const std::size_t next = line.find_first_not_of(' ', gap);
  // A gap that runs to the end of the line gives no second column.
  return next == std::string_view::npos ? first : next;
}

void WrapLine(std::string_view line, std::size_t width, std::string& wrapped) {
  // A line that fits is kept exactly as it is, spaces included.
  if (line.size() <= width) {
    wrapped.append(line);
    return;
  }
  const std::size_t indent = HangingIndent(line);
  // The first `indent` characters are copied unchanged, so a table row's name column survives, and
  // wrapping works only on the text after it.
  std::string current(line.substr(0, indent));
  std::size_t words = 0;
  std::string_view rest = line.substr(indent);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Runs of spaces give empty words, which are dropped, so the wrapped part has single spaces
    // between words.
    if (word.empty()) continue;
    // The `words > 0` test puts at least one word on every line, so a word longer than the width
    // stands alone instead of looping.
    if (words > 0 && current.size() + 1 + word.size() > width) {
      wrapped.append(current).append("\n");
      current.assign(indent, ' ');
      words = 0;
    }
    if (words > 0) current += ' ';
    current.append(word);
    ++words;
  }
  wrapped.append(current);
}

}  // namespace

std::string WrapText(std::string_view text, std::size_t width) {
  std::string wrapped;
  while (true) {
    const std::size_t end = text.find('\n');
    WrapLine(text.substr(0, end), width, wrapped);
    if (end == std::string_view::npos) return wrapped;
    // Newlines are kept, so text that ends in '\n' still ends in '\n'; the empty last piece adds
    // nothing.
    wrapped += '\n';
    text.remove_prefix(end + 1);
  }
}

std::string HelpText(const QCommandLineParser& parser) {
  std::string help = parser.helpText().toStdString();
  // Qt names the program by the path it was started with, which can be any length.
  const std::string usage = "Usage: ";
  if (help.starts_with(usage)) {
    // The path in "Usage: /opt/bin/ostrel-cli [options]" becomes "ostrel-cli". This happens before
    // wrapping, because the path's length changes the line lengths.
    const std::size_t end = help.find(' ', usage.size());
    if (end != std::string::npos) help.replace(usage.size(), end - usage.size(), "ostrel-cli");
  }
  return WrapText(help);
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QCommandLineOption& help,
                                    std::string_view command, const QStringList& arguments,
                                    std::ostream& out, std::ostream& err) {
  if (!parser.parse(arguments))
    return CommandUsageError(command, parser.errorText().toStdString(), err);
  if (!parser.isSet(help)) return std::nullopt;
  out << HelpText(parser);
  return kExitSuccess;
}

std::string VideoPathArgument(const QString& argument) {
  const std::filesystem::path path(argument.toStdString());
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // std::filesystem::absolute does not check that the file exists; if it reports an error, the
  // argument is used as given.
  return (error ? path : absolute).string();
}

}  // namespace ostrel::cli
