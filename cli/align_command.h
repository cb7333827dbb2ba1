#pragma once

#include <QStringList>
#include <ostream>

namespace ostrel::cli {

// "ostrel-cli align VIDEO [--range MS] [--json] [--write]"; `arguments` starts with the
// program name. `errIsTerminal` says whether the progress line may be redrawn in place.
int RunAlign(const QStringList& arguments, std::ostream& out, std::ostream& err,
             bool errIsTerminal);

}  // namespace ostrel::cli
