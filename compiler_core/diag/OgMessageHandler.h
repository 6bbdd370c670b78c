// Keeps the diagnostics of a compilation so that the list-file writer can print each one
// beside the source line it concerns.
#pragma once

#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/diag/MsMessageHandler.h"

#include <iosfwd>
#include <vector>

class OgMessageHandler : public MsMessageHandler {
public:
  void Message(const MsMessage& message) override;

  // Orders the kept messages by the end of their ranges.
  void Sort();
  // Writes the kept messages from `index` on that end at or before `position`; answers the
  // index of the first one not written.
  size_t WriteUpTo(const DiSourcePosition& position, size_t index, std::ostream& stream) const;

  const std::vector<MsMessage>& Messages() const { return messages_; }

private:
  std::vector<MsMessage> messages_;
};
