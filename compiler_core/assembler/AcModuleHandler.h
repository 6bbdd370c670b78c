// The modules of an assembler source: one record per module, the current module (to which the
// symbol table, the pending expressions and the segment handler are switched), the loop that
// re-solves a module's expressions until its layout settles, and the per-module output of the
// object-code pass.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class AcAsmListItem;
class AcCore;
class AcModuleHandler;
class AcModuleWriter;
class AcOutputFilter;
class AeExpression;
struct SymbolRecord;

class AcModule {
public:
  AcModule(std::string name, int32_t argument, int32_t kind, int32_t number);
  ~AcModule();

  struct Entry {
    const SymbolRecord* label = nullptr;
    int64_t value = 0;
  };

  const std::string& Name() const { return name_; }
  int32_t Argument() const { return argument_; }
  int32_t Kind() const { return kind_; }
  void SetKind(int32_t kind) { kind_ = kind; }
  int32_t Number() const { return number_; }
  const std::vector<DiSourceRange>& Stretches() const { return stretches_; }
  // From the start of the first stretch to the end of the last; empty when there is none.
  DiSourceRange Range() const;
  const DiSourcePosition& StartPosition() const { return startPosition_; }
  void SetStartPosition(const DiSourcePosition& position) { startPosition_ = position; }
  bool HasEntry() const { return hasEntry_; }
  const std::string& EntryLabel() const { return entryLabel_; }
  // The entry label's symbol (As011 when unknown, As059 when external) and the value of the
  // start expression (0 when it is not absolute).
  Entry EntryPoint();
  AcAsmListItem* OpeningItem() const { return openingItem_; }
  void SetOpeningItem(AcAsmListItem* item) { openingItem_ = item; }
  AcAsmListItem* ClosingItem() const { return closingItem_; }
  void SetClosingItem(AcAsmListItem* item) { closingItem_ = item; }
  // Not owned: the assembler list owns its items.
  const std::vector<AcAsmListItem*>& Items() const { return items_; }

private:
  friend class AcModuleHandler;

  std::string name_;
  int32_t argument_;
  int32_t kind_;
  std::vector<DiSourceRange> stretches_;
  bool hasEntry_ = false;
  std::string entryLabel_;
  std::unique_ptr<AeExpression> start_;
  DiSourcePosition startPosition_;
  DiSourceRange entryRange_;
  int32_t number_;
  AcAsmListItem* openingItem_ = nullptr;
  AcAsmListItem* closingItem_ = nullptr;
  std::vector<AcAsmListItem*> items_;
};

class AcModuleOutput;

class AcModuleHandler {
public:
  class ResolveError : public std::runtime_error {
  public:
    explicit ResolveError(const std::string& text) : std::runtime_error("Resolve error: " + text) {}
  };

  // Makes the default module (no name, argument -2, kind 0) current, its first stretch opened
  // at line 1.
  explicit AcModuleHandler(AcCore& core);
  ~AcModuleHandler();

  // 0 before any module directive, 1 inside a module a directive opened, 2 after its end.
  int32_t ModuleState() const { return moduleState_; }
  void SetModuleState(int32_t state) { moduleState_ = state; }
  bool ModuleDirectiveSeen() const { return moduleDirectiveSeen_; }
  void SetModuleDirectiveSeen() { moduleDirectiveSeen_ = true; }
  int32_t Current() const { return current_; }
  int32_t Count() const { return int32_t(modules_.size()); }
  int32_t DefaultModule() const { return defaultModule_; }

  int32_t AddModule(const std::string& name, int32_t argument, int32_t kind);
  // Gives module n (the default module, which the first module directive adopts) its name,
  // argument and kind.
  void DescribeModule(int32_t n, const std::string& name, int32_t argument, int32_t kind);
  void SetModule(int32_t n);
  // Closes the current module's stretch at the position (unless it is the none position) and
  // opens one in module n there.
  void SwitchModule(int32_t n, const DiSourcePosition& position);
  AcModule& Info(int32_t n);
  int32_t Argument(int32_t n) { return Info(n).argument_; }
  int32_t Kind(int32_t n) { return Info(n).kind_; }
  void SetEntry(const std::string& label, std::unique_ptr<AeExpression> start, const DiSourceRange& range);
  void AppendInstruction(AcAsmListItem& item);
  // Re-solves the current module until the segment layout repeats; after 100 rounds As065
  // (once per module) and ResolveError.
  void Resolve();
  // Resolves module n and writes its beginning; the result ends the module when it goes.
  std::unique_ptr<AcModuleOutput> BeginModuleOutput(int32_t n, AcModuleWriter& output, AcOutputFilter& filter);

private:
  void Check(int32_t n, const char* place) const;

  AcCore& core_;
  int32_t moduleState_ = 0;
  bool moduleDirectiveSeen_ = false;
  int32_t current_ = -1;
  std::vector<std::unique_ptr<AcModule>> modules_;
  int32_t defaultModule_;
  std::set<int32_t> unresolvedReported_;
};

// One module as the object-code pass writes it. It points to no module when the module could
// not be resolved.
class AcModuleOutput {
public:
  AcModuleOutput(int32_t n, AcModuleWriter& output, AcOutputFilter& filter, AcModuleHandler& handler);
  // Writes the entry point and the end of the module. Not in the destructor: the end of a
  // module can stop the run, and an exception must not leave a destructor.
  void Finish();
  AcModuleOutput(const AcModuleOutput&) = delete;
  AcModuleOutput& operator=(const AcModuleOutput&) = delete;

  AcModule* Module() const { return module_; }

private:
  void Write(AcOutputFilter& filter);

  int32_t number_;
  int32_t count_;
  AcModuleWriter& output_;
  AcModuleHandler& handler_;
  AcModule* module_;
};
