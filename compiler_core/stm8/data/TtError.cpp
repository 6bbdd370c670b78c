// The handler of the target layer's "Tt" messages: their table, handed to the target message
// core when the target's set-up installs the diagnostic messages.
#include "compiler_core/stm8/data/TtError.h"

#include "compiler_core/diag/target/TtMessageHandlerCore.h"

#include <iterator>

namespace {

// Severity codes: 4 error, 5 fatal. Numbers are the table's order.
const TtMessageHandlerCore::Entry kTtMessages[] = {
    {0, 5, "general error: %s"},
    {1, 4, "malformed #pragma"},
    {2, 4, "Only one data memory attribute allowed"},
    {3, 4, "Only one function memory attribute allowed"},
    {4, 4, "Syntax error - missing '='"},
    {5, 4, "Syntax error - empty argument"},
    {6, 4, "Unknown function attribute '%s'"},
    {7, 4, "Unknown data attribute '%s'"},
    {8, 4, "Illegal number of arguments"},
};

class TtErrorHandler final : public TtMessageHandlerCore {
public:
  TtErrorHandler() : TtMessageHandlerCore('T', 't') {}
  void InstallMessages() override { Install("Tt", std::size(kTtMessages), kTtMessages); }
};

}  // namespace

TtMessageHandlerCore& TtError() {
  static TtErrorHandler handler;
  return handler;
}
