// The debug blocks that declare local entities and local types, for the compilation. The IR
// builder records them as it makes the blocks; names and debug records of local entities
// look them up. The blocks are the IR side's; here they are only held.
#pragma once

#include <string>

class DiBlock;
class PaStructureType;
class PaSymbol;
class PaType;

class PaBlockScopes {
public:
  // A second block for the same symbol is an internal error.
  static void SetScope(const PaSymbol* symbol, DiBlock* block);
  static DiBlock* ScopeOf(const PaSymbol* symbol);
  // Records the block of a local type (by its typedef target). A type declared in a class
  // records nothing: the class is answered instead (null otherwise).
  static PaStructureType* Set(PaType* type, DiBlock* block);
  // A named typedef answers its typedef symbol's block.
  static DiBlock* Get(PaType* type);
  static bool Has(PaType* type) { return Get(type) != nullptr; }
  // The block of a local entity: its own, else that of the innermost class around it that a
  // block declares; null when there is none.
  static DiBlock* DeclaringBlock(const PaSymbol* symbol);
  // What qualifies the name of an entity declared in a block: the function's unique name, then
  // "{n}" for each inner block of scope number n down to the entity's, and "::"; empty for an
  // entity outside blocks.
  static std::string Prefix(const PaSymbol* symbol);
  // Forgets every record (a new compilation, or a test).
  static void Reset();
};
