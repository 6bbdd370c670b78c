// Keeping diagnostics (fatal errors down to remarks) and writing them in source order.
#include "compiler_core/diag/OgMessageHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageFormatter.h"

#include <algorithm>

namespace {

class KeepVisitor : public MsMessage::DefaultVisitor {
public:
  bool keep = false;
  void VisitFatalError() override { keep = true; }
  void VisitCommandLineError() override { keep = true; }
  void VisitError() override { keep = true; }
  void VisitWarning() override { keep = true; }
  void VisitRemark() override { keep = true; }
};

}  // namespace

void OgMessageHandler::Message(const MsMessage& message) {
  KeepVisitor visitor;
  message.Visit(visitor);
  if (visitor.keep) messages_.push_back(message);
}

void OgMessageHandler::Sort() {
  std::stable_sort(messages_.begin(), messages_.end(),
                   [](const MsMessage& a, const MsMessage& b) { return Less(a.Range().End(), b.Range().End()); });
}

size_t OgMessageHandler::WriteUpTo(const DiSourcePosition& position, size_t index, std::ostream& stream) const {
  MsMessageFormatter& formatter = MsConsole::Instance().Formatter();
  for (; index < messages_.size(); ++index) {
    if (Less(position, messages_[index].Range().End())) break;
    formatter.WriteDiagnostic(messages_[index], stream);
  }
  return index;
}
