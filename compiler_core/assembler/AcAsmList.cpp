// The assembler list and the procedure that assembles a run of its items.
#include "compiler_core/assembler/AcAsmList.h"

#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AsMessages.h"

// Takes items in source order and hands runs of them to the object-code pass. An item gets its
// module and macro call as it is appended, but its list text only at EndLine, which must therefore
// come before the next source line is read.
void AcAsmList::Append(AcAsmListItem* item) {
  AcCore& core = AcCore::Instance();
  item->SetModule(core.ModuleHandler().Current());
  item->RecordListPosition();
  items_.push_back(item);
  core.SegmentHandler().AddItem(*item);
  core.ModuleHandler().AppendInstruction(*item);
}

void AcAsmList::EndLine() {
  for (; captured_ < items_.size(); ++captured_) items_[captured_]->CaptureListText();
  AcCore::Instance().SegmentHandler().LineEnded();
}

void AcAsmList::Clear() {
  // The list is emptied before the first delete, so an item's destructor that reaches the list
  // finds no pointers to items already gone.
  std::vector<AcAsmListItem*> items = std::move(items_);
  items_.clear();
  captured_ = 0;
  for (AcAsmListItem* item : items) delete item;
}

void AcAsmList::Procedure::Run(AcModuleWriter& output, AcOutputFilter& filter) {
  if (!assemblable_) {
    AsReportError(75, DiSourceRange());
    return;
  }
  AcProcessAssembler pass;
  pass.Run(items_, output, filter);
}
