// The DWARF type entries of a module: which entry describes a type, and that every type so
// referenced is written exactly once, into the unit the module writer chooses for it.
// References are handed out before entries are written, so types that refer to each other,
// and classes completed later, are written in any order; what is still missing is written by
// the flushes, which stop when a referenced type was never written.
#pragma once

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"

#include <memory>

class DiBlock;
class PaStructureType;
class PaType;
class PaTypedefSymbol;

class OgElfTypeHandler {
public:
  using Unit = ElfDebugInfoWriter::CompilationUnit;
  using EntryRef = ElfDebugInfoWriter::EntryRef;

  // Told when a class entry begins; adds the class's member entries after its data members.
  class ClassVisitor {
  public:
    virtual ~ClassVisitor() = default;
    virtual void ClassBegins(PaStructureType& type) = 0;
    virtual void AddClassMembers(PaStructureType& type, Unit& unit) = 0;
  };

  // Decides the unit of each type's entry.
  class UnitDistributor {
  public:
    virtual ~UnitDistributor() = default;
    virtual Unit& UnitForType(PaType& type) = 0;
    // A typedef declared in a class was met while no class was being written.
    virtual void ClassTypedef(PaStructureType& type, PaTypedefSymbol& symbol) = 0;
  };

  explicit OgElfTypeHandler(UnitDistributor& distributor);
  ~OgElfTypeHandler();
  OgElfTypeHandler(const OgElfTypeHandler&) = delete;
  OgElfTypeHandler& operator=(const OgElfTypeHandler&) = delete;

  // The entry that describes the type; it may be written later. The visitor takes no part in
  // the answer: entries that need one (arrays, enumerations, functions, typedefs, classes) are
  // written by EnsureEmitted, by their enclosing class or by the flushes.
  EntryRef EntryFor(PaType* type, ClassVisitor* visitor);
  // Writes the type's own entry now unless it is written already.
  void EnsureEmitted(PaType* type, ClassVisitor* visitor);
  // Writes what is missing of the types declared in the block (none: file scope) and checks
  // that nothing referenced there is left out.
  void FlushScope(const DiBlock* scope, ClassVisitor* visitor);
  void FlushAll(ClassVisitor* visitor);

  // Access kinds 2 (private) and 1 (protected), any other public.
  static void AddAccessibility(ElfDebugInfoWriter::Entry& entry, uint8_t access);
  static void AddUnspecifiedParameters(Unit& unit);

  class Impl;

private:
  std::unique_ptr<Impl> impl_;
};
