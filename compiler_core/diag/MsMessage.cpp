// Dispatch of a message to the visitor operation of its kind, and writing its texts.
#include "compiler_core/diag/MsMessage.h"

#include "compiler_core/diag/MsConsole.h"

// Turns the stored kind into one visitor call and lets the message's pieces write themselves in
// order. Both kinds of error share one visitor operation, so a visitor that must tell them apart
// has to look at the message's kind.
void MsMessage::Visit(Visitor& visitor) const {
  switch (kind_) {
    case MsMessageKind::InternalError: return visitor.VisitInternalError();
    case MsMessageKind::OutOfMemory: return visitor.VisitOutOfMemory();
    case MsMessageKind::FatalError: return visitor.VisitFatalError();
    case MsMessageKind::CommandLineError: return visitor.VisitCommandLineError();
    case MsMessageKind::Error:
    case MsMessageKind::DiscretionaryError: return visitor.VisitError();
    case MsMessageKind::Warning: return visitor.VisitWarning();
    case MsMessageKind::Remark: return visitor.VisitRemark();
    case MsMessageKind::InfoText: return visitor.VisitInfoText();
    case MsMessageKind::ImmediateText: return visitor.VisitImmediateText();
    case MsMessageKind::Dependency: return visitor.VisitDependency();
    case MsMessageKind::HandlerText: return visitor.VisitHandlerText();
    case MsMessageKind::OutputFile: return visitor.VisitOutputFile();
    case MsMessageKind::IncludeFile: return visitor.VisitIncludeFile();
  }
  // Every enumerator returns above, so this is reached only when kind_ holds some other value.
  MsConsole::Instance().InternalError("MsMessage::Visit", "Unknown message kind");
}

// The column is passed by reference from piece to piece, so each one starts where the one before
// it ended, and the caller receives the final column.
void MsMessage::WriteContents(uint16_t& column, uint16_t width, uint8_t flag, std::ostream& stream) const {
  for (const MsMessageContentRef& content : contents_)
    content.Content()->Write(uint16_t(content.Indent()), column, width, flag, stream);
}
