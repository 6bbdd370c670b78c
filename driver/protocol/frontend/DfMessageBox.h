// The driver's message boxes in either front end: the IDE framework's box in the
// IDE mode, the front end's dialog service in the Eclipse mode, nothing (an
// answer of Cancel) otherwise. Answers are result codes shared with dialogs.
#pragma once

#include "platform/orvikcore/IfMessageBox.h"

#include <string>

enum DfMsgIcon { kDfIconInformation = 0, kDfIconQuestion = 1, kDfIconWarning = 2, kDfIconNote = 3 };
enum DfMsgKind { kDfOk = 0, kDfOkCancel = 1, kDfYesNo = 2, kDfYesNoCancel = 3 };
enum DfResult { kDfResultOk = 0, kDfResultCancel = 1, kDfResultYes = 2, kDfResultNo = 3 };

int DfMessageBox(const std::string& text, const std::string& caption, DfMsgIcon icon, DfMsgKind kind,
                 const IfDontAskMgr::Category* category = nullptr);
// Without a caption: the front end chooses it.
int DfMessageBox(const std::string& text, DfMsgIcon icon, DfMsgKind kind,
                 const IfDontAskMgr::Category* category = nullptr);
// The same with texts from the library's string resources.
int DfMessageBoxRes(unsigned textId, unsigned captionId, DfMsgIcon icon, DfMsgKind kind,
                    const IfDontAskMgr::Category* category = nullptr);
int DfMessageBoxRes(unsigned textId, DfMsgIcon icon, DfMsgKind kind, const IfDontAskMgr::Category* category = nullptr);

// A Win32 button or dialog result as a result code; other values pass unchanged.
int DialogResultFromId(int id);
