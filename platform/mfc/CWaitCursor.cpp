// The wait cursor stand-in.
#include "platform/mfc/CWaitCursor.h"

#include "platform/win32/CallJournal.h"

// Journals one entry at construction and one at destruction, bracketing the work between.
CWaitCursor::CWaitCursor() { platform::JournalRecord("CWaitCursor on"); }
CWaitCursor::~CWaitCursor() { platform::JournalRecord("CWaitCursor off"); }
