// Message boxes in both front ends.
#include "driver/protocol/frontend/DfMessageBox.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/orvikcore/IfRunMode.h"

namespace {

constexpr UINT kDontAskAgain = 0x04000000;

UINT IconFlag(DfMsgIcon icon) {
  switch (icon) {
    case kDfIconInformation:
    case kDfIconNote:
      return MB_ICONINFORMATION;
    case kDfIconQuestion:
      return MB_ICONQUESTION;
    case kDfIconWarning:
      return MB_ICONWARNING;
  }
  return 0;
}

UINT ButtonFlag(DfMsgKind kind) {
  switch (kind) {
    case kDfOk:
      return MB_OK;
    case kDfOkCancel:
      return MB_OKCANCEL;
    case kDfYesNo:
      return MB_YESNO;
    case kDfYesNoCancel:
      return MB_YESNOCANCEL;
  }
  return MB_OK;
}

UINT Flags(DfMsgIcon icon, DfMsgKind kind, const IfDontAskMgr::Category* category) {
  return IconFlag(icon) | ButtonFlag(kind) | (category ? kDontAskAgain : 0);
}

// A button of a message box as a result code; a button no box of ours has is 0.
int ButtonResult(int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
    case IDYES:
    case IDNO:
      return DialogResultFromId(id);
    default:
      return kDfResultOk;
  }
}

int Show(const std::string& text, const char* caption, DfMsgIcon icon, DfMsgKind kind,
         const IfDontAskMgr::Category* category) {
  if (IfUsingModeIsOW()) {
    UINT flags = Flags(icon, kind, category);
    return ButtonResult(caption ? IfMessageBox(text.c_str(), caption, flags, category)
                                : IfMessageBox(text.c_str(), flags, category));
  }
  DfEclipseFrontend* frontend = IfUsingModeIsEclipse() ? EclipseFrontend() : nullptr;
  return frontend ? frontend->OpenMsgBox(text, caption, icon, kind, category) : kDfResultCancel;
}

}  // namespace

int DfMessageBox(const std::string& text, const std::string& caption, DfMsgIcon icon, DfMsgKind kind,
                 const IfDontAskMgr::Category* category) {
  return Show(text, caption.c_str(), icon, kind, category);
}

int DfMessageBox(const std::string& text, DfMsgIcon icon, DfMsgKind kind, const IfDontAskMgr::Category* category) {
  return Show(text, nullptr, icon, kind, category);
}

int DfMessageBoxRes(unsigned textId, unsigned captionId, DfMsgIcon icon, DfMsgKind kind,
                    const IfDontAskMgr::Category* category) {
  return DfMessageBox(LoadResourceString(textId), LoadResourceString(captionId), icon, kind, category);
}

int DfMessageBoxRes(unsigned textId, DfMsgIcon icon, DfMsgKind kind, const IfDontAskMgr::Category* category) {
  return DfMessageBox(LoadResourceString(textId), icon, kind, category);
}

int DialogResultFromId(int id) {
  switch (id) {
    case IDOK:
      return kDfResultOk;
    case IDCANCEL:
      return kDfResultCancel;
    case IDYES:
      return kDfResultYes;
    case IDNO:
      return kDfResultNo;
    default:
      return id;
  }
}
