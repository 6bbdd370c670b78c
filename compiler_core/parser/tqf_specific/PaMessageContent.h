// A composed front-end message text as a console message content.
#pragma once

#include "compiler_core/diag/MsMessageContent.h"

struct message_text;

class PaMessageContent final : public MsMessageContentInterface {
public:
  explicit PaMessageContent(message_text* text) : text_(text) {}

  void AddRef() override { ++count_; }
  void Release() override;
  void Write(uint16_t indent, uint16_t& column, uint16_t width, uint8_t flag, std::ostream& stream) override;

private:
  ~PaMessageContent() override;

  message_text* text_;  // owned
  int32_t count_ = 1;
};

// Writes bytes of the front end's writers to a stream; on the standard streams, bytes that
// are not valid multibyte characters of the current locale are shown as \xHH.
void WriteEscapedForConsole(std::ostream& stream, const char* bytes, size_t length);
