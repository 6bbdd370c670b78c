// Dependency-list lines.
#include "compiler_core/driver/console/MsDependHandler.h"

#include "compiler_core/diag/MsMessage.h"

#include <ostream>
#include <sstream>

namespace {

// Probes each console message with a visitor and writes the dependency ones to the list's own
// stream, bare or behind the escaped target and a colon. Finish closes that stream once no more
// messages are due.
constexpr uint16_t kUnlimitedWidth = 65535;

class DependencyVisitor final : public MsMessage::DefaultVisitor {
public:
  void VisitDependency() override { isDependency = true; }
  bool isDependency = false;
};

}  // namespace

MsDependHandler::MsDependHandler(const MsDependRequest& request, const std::string& target)
    : request_(request), output_(request.file, true), target_(target) {}

void MsDependHandler::Message(const MsMessage& message) {
  DependencyVisitor visitor;
  message.Visit(visitor);
  if (!visitor.isDependency) return;
  std::ostream& stream = output_.Stream();
  uint16_t column = 0;
  if (!request_.makefile) {
    message.WriteContents(column, kUnlimitedWidth, 0, stream);
    return;
  }
  // Target and contents are escaped apart, so the blank after the colon stays a plain separator.
  // The contents go through a string because escaping needs their finished text.
  EscapeMakefileText(stream, target_);
  stream << ": ";
  std::ostringstream text;
  message.WriteContents(column, kUnlimitedWidth, 0, text);
  EscapeMakefileText(stream, text.str());
}

void MsDependHandler::Finish() { output_.Close(); }

void EscapeMakefileText(std::ostream& stream, const std::string& text) {
  for (char c : text) {
    if (c == ' ')
      stream << "\\ ";
    else if (c == '$')
      stream << "$$";
    else
      stream << c;
  }
}
