#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ostrel::cli {

// What every error line of `command` starts with, "ostrel-cli render: ", so that a message
// among others in a script's log says where it came from. An empty command gives the
// program's own prefix, "ostrel-cli: ".
std::string ErrorPrefix(std::string_view command);

// Tells that a command line was not understood and where to read how `command` is used;
// gives the usage exit status.
int CommandUsageError(std::string_view command, const std::string& text, std::ostream& err);

// `text` with every line longer than `width` columns broken at spaces. A line laid out as a
// table row ("  name   what it does") continues under its second column; any other line
// under its own first character.
std::string WrapText(std::string_view text, std::size_t width = 80);

// The parser's help, naming the program "ostrel-cli" however it was started, wrapped to
// fit 80 columns.
std::string HelpText(const QCommandLineParser& parser);

// Parses a command's arguments. When they settle the run already (--help shown, or not
// understood) the exit status comes back; otherwise nothing, and the command goes on.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QCommandLineOption& help,
                                    std::string_view command, const QStringList& arguments,
                                    std::ostream& out, std::ostream& err);

// The VIDEO argument as a path its companion files can be found from: a bare name or a
// relative path names no folder of its own, so the working directory's is put before it.
std::string VideoPathArgument(const QString& argument);

}  // namespace ostrel::cli
