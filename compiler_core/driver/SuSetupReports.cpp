// Listing messages: a single item gives the message its range; with several, items read from
// command files name their line and file.
#include "compiler_core/driver/SuSetupReports.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/driver/SuMessages.h"

#include <string>

void SuReportListing(MsConsole::Level level, MsgId id, const std::vector<ClItem>& items) {
  MsConsole& console = MsConsole::Instance();
  DiSourceRange range = items.size() == 1 ? items.front().range : DiSourceRange();
  MsMessage* message = console.CreateMessage(level, id, range, MsMessageArgs());
  if (!message) return;
  for (const ClItem& item : items) {
    std::string text = item.text;
    if (items.size() > 1 && !item.range.IsEmpty()) {
      DiSourcePosition start = item.range.Start();
      DiFile* file = start.File();
      text += " (at line " + std::to_string(start.LineNumber()) + " of \"" + (file ? file->Name() : "") + "\")";
    }
    console.AddContinuation(*message, kSuContinuation, MsMessageArgs().AddString(text), 10);
  }
  console.SendMessage(message);
}
