// The list item of everything that occupies bytes at an address: machine instructions, data
// and space. It owns its address (a label constant in the segment current when it was made),
// the stream that collects its code, and the size group that tells expressions whether label
// distances across it are final.
#pragma once

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AoStream.h"

#include <cstdint>
#include <memory>
#include <string>

class AeLabelExpression;

class AcInstruction : public AcAsmListItem {
public:
  explicit AcInstruction(const DiSourceRange& range = {});
  ~AcInstruction() override;

  AcInstruction* AsInstruction() override { return this; }
  // Writes the item into the output part of its segment at the part's current offset (in a
  // standalone run at the address the layout gave it), with a debug statement for its line
  // when it makes code.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;
  // False for items that only name a place or a mode.
  virtual bool HasCode() const { return true; }

  // 0: no instruction of variable size precedes it within its run; equal values: a fixed
  // distance apart; -1: unknown.
  int32_t SizeGroup() const { return sizeGroup_; }
  void SetSizeGroup(int32_t group) { sizeGroup_ = group; }
  const DiSourceRange& ItemRange() const { return Range(); }
  void SetItemRange(const DiSourceRange& range) { SetRange(range); }

  // Where the layout places the item when its segment has run on to `running`; ORG moves it.
  virtual int64_t LayoutAt(int64_t running) { return running; }
  // Sets the address label's value and makes it the stream's base.
  void SetAddress(int64_t value);
  int64_t Address() const;
  // Shared with every expression that names the item's place ("$", its labels).
  AeLabelExpression& AddressExpression() const { return *address_; }
  int64_t EndAddress() { return Address() + CodeSize(); }
  AoStream& Stream() { return stream_; }

  // The operand checks; a false result makes the caller skip the item.
  virtual bool Check() { return true; }
  // Writes the item's code into its stream.
  virtual void Encode() {}
  // Resets the stream and encodes the item unless it is (or becomes) skipped.
  void Assemble();
  // The code written, as the writer lists it (ELF: one line per piece of the item).
  std::string CodeText();

  // The listing line: address, code and the line's text (ELF listings may take more lines).
  std::string FormatListLine(const AcListOptions& options);
  // With the default options.
  std::string ListLine() { return FormatListLine(AcListOptions()); }
  void WriteListLine(AcListSink& sink, const AcListOptions& options) override;
  // The line's text is kept at the end of every line, not only in macro expansions.
  void CaptureListText() override;
  // The address column's value, and whether it is shown.
  virtual int64_t ListAddress(bool& shown) {
    shown = true;
    return Address();
  }

private:
  std::unique_ptr<AeLabelExpression> address_;
  AoStream stream_;
  int32_t sizeGroup_ = 0;
};
