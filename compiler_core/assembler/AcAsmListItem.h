// An item of the assembler list: an instruction, directive, label or comment in source order,
// with the module it belongs to, whether it came from a macro expansion and the operations
// through which the object-code pass and the listing reach it. The instruction and directive
// classes give the empty operations their meaning.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>
#include <vector>

class AcInstruction;
class AsObjectOutput;
class AcListSink;
class AcModuleWriter;
class AcSourceFollower;
class AcOutputFilter;
class AcProcessAssembler;

// What an assembler listing shows. The list controls of a source change it for the lines
// after their own.
struct AcListOptions {
  // LSTOUT: whether the next lines are listed.
  bool source = true;
  bool includedFiles = false;
  // LSTEXP.
  bool macroExpansions = true;
  // LSTCOD: every code byte of an item, on as many lines as it takes.
  bool allCodeBytes = false;
  // The code column's width as the output names it (0: the default).
  int32_t codeWidth = 0;
  // LSTCND: the lines of conditional branches that are not assembled are left out.
  bool assembledOnly = false;
  // LSTMAC, LSTREP, LSTXRF, LSTPAG.
  bool macroDefinitions = false;
  bool repeatExpansions = true;
  bool crossReference = false;
  bool pages = false;
  // COL; -1 when its operand could not be known.
  int32_t columns = 80;
  // LSTOUT as it was before each repeat expansion still open; its ENDR restores it.
  std::vector<bool> sourceOutsideRepeats;
};

class AcAsmListItem {
public:
  explicit AcAsmListItem(const DiSourceRange& range = {}) { data_.range = range; }
  AcAsmListItem(const AcAsmListItem&) = default;
  AcAsmListItem& operator=(const AcAsmListItem&) = default;
  virtual ~AcAsmListItem() = 0;

  // The bytes the item occupies; the base occupies none.
  virtual int32_t CodeSize() { return 0; }
  // False while the size may still shrink as expressions are solved.
  virtual bool SizeSettled() { return true; }
  virtual int32_t AdjustValue(int32_t value) { return value; }
  // The object-code pass offers every item of a module the output twice, in order.
  virtual void FirstOutput(AcModuleWriter&) {}
  virtual void SecondOutput(AcModuleWriter&) {}
  // Checks at the end of the item's module, after the symbol table's own.
  virtual void ModuleEndChecks() {}
  // When the module's output is finished, before its end is written.
  virtual void ModuleEnd(AsObjectOutput&) {}
  virtual AcInstruction* AsInstruction() { return nullptr; }
  virtual bool ShouldProcess(AcProcessAssembler& pass);
  virtual void Process(AcProcessAssembler&, AcModuleWriter&, AcOutputFilter&) {}
  // Inside a macro expansion the item is listed at the outermost call.
  virtual void RecordListPosition();
  // Inside a macro expansion the list text is the expanded line, which the input holds only
  // until the next line is read.
  virtual void CaptureListText();
  // Its own line and the diagnostics of its listing range.
  virtual void List(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower);
  virtual void WriteListLine(AcListSink& sink, const AcListOptions& options);
  // A control's own line is listed whatever the options say.
  virtual bool AlwaysListed() const { return false; }
  // A control changes the options for the lines after its own.
  virtual void AfterListed(AcListOptions&) const {}

  // Lists the item when source listing is on and its line is in the main file (or included
  // files are listed); otherwise passes over its lines.
  void ListItem(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower);

  bool Skip() const { return data_.skip; }
  void SetSkip(bool skip) { data_.skip = skip; }
  int32_t Value() const { return data_.value; }
  void SetValue(int32_t value) { data_.value = value; }
  int32_t Module() const { return data_.module; }
  void SetModule(int32_t module) { data_.module = module; }
  const DiSourceRange& Range() const { return data_.range; }
  void SetRange(const DiSourceRange& range) { data_.range = range; }
  int32_t ExpansionLine() const { return data_.expansionLine; }
  void SetExpansionLine(int32_t line) { data_.expansionLine = line; }
  bool Hidden() const { return data_.hidden; }
  void SetHidden(bool hidden) { data_.hidden = hidden; }
  bool FromMacro() const { return data_.fromMacro; }
  const DiSourceRange& CallRange() const { return data_.callRange; }
  // Set on a label that shares its line with an operation.
  bool SharesLine() const { return data_.sharesLine; }
  void SetSharesLine(bool shares) { data_.sharesLine = shares; }
  // Marks the item as produced by the macro call at the range.
  void SetMacroCall(const DiSourceRange& callRange) {
    data_.callRange = callRange;
    data_.fromMacro = true;
  }
  const std::string& ListText() const { return data_.listText; }
  void SetListText(const std::string& text) { data_.listText = text; }
  // The listing names a macro-expanded item by its call.
  const DiSourceRange& ListingRange() const { return data_.fromMacro ? data_.callRange : data_.range; }

private:
  struct Data {
    bool skip = false;
    int32_t value = 0;
    int32_t module = 0;
    DiSourceRange range;
    int32_t expansionLine = 0;
    bool hidden = false;
    std::string listText;
    DiSourceRange callRange;
    bool fromMacro = false;
    bool sharesLine = false;
  };
  Data data_;
};
