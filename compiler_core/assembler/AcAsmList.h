// The assembler list: every item the parser makes, in source order, owned until Clear. Each
// new item is numbered into the current module and registered with the segment handler and
// the module handler; at the end of each source line the new items take their list text.
#pragma once

#include "compiler_core/assembler/AcAsmListItem.h"

#include <memory>
#include <vector>

class AcAsmList {
public:
  AcAsmList() = default;
  AcAsmList(const AcAsmList&) = delete;
  AcAsmList& operator=(const AcAsmList&) = delete;
  ~AcAsmList() { Clear(); }

  void Append(AcAsmListItem* item);
  // The items appended since the previous end of line capture their list text.
  void EndLine();
  void Clear();

  const std::vector<AcAsmListItem*>& Items() const { return items_; }

  // Object code for a run of items: As074 and nothing assembled when they may not be
  // assembled here.
  class Procedure {
  public:
    Procedure(std::vector<AcAsmListItem*> items, bool assemblable)
        : items_(std::move(items)), assemblable_(assemblable) {}
    virtual ~Procedure() = default;
    virtual void Run(AcModuleWriter& output, AcOutputFilter& filter);

  private:
    std::vector<AcAsmListItem*> items_;
    bool assemblable_;
  };

private:
  std::vector<AcAsmListItem*> items_;
  // Items before it have their list text.
  size_t captured_ = 0;
};
