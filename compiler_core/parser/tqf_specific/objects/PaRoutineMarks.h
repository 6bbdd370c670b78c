// What the optimizer, the code generator and the debug writers ask of a routine beyond its
// declaration: whether its definition is emitted here, what the lowering and the class
// declarations marked on it, its link name and call-graph category, the library variant it
// provides or requires, and whether a call of it may be inlined. Each helper takes a function
// symbol; any other symbol is an internal error.
#pragma once

#include <cstdint>
#include <string>

class PaSymbol;
struct PaLibraryAnnotation;
struct routine_entry;

// The routine behind a function symbol (checked).
routine_entry* RoutineOfFunctionSymbol(const PaSymbol* symbol);

// The routine is defined here but its definition is not emitted: a "#pragma inline=no_body"
// routine, or an implicit template instance the unit was not assigned.
bool HasEmissionOverride(const PaSymbol* symbol);
// A static-initialization routine (the startup code calls it).
bool HasRoutineMarkG(const PaSymbol* symbol);
// Declared by the compiler as a routine that never throws.
bool HasRoutineMarkH(const PaSymbol* symbol);
// A virtual member function.
bool HasRoutineMarkI(const PaSymbol* symbol);
// The category "#pragma call_graph_root" gave the routine (empty when it named none).
bool HasRoutineExtra(const PaSymbol* symbol);
std::string RoutineExtra(const PaSymbol* symbol);
// A member of a template instance whose class instance has all its members instantiated.
bool IsMemberOfFlaggedParent(const PaSymbol* symbol);
// The symbol is a routine of the front end (the queries below take only such symbols).
bool IsFrontEndRoutine(const PaSymbol* symbol);
// "#pragma inline=forced" (or "forced_no_body") asked for every call to be expanded.
bool IsForcedInline(const PaSymbol* symbol);
// Declared inline, by the keyword or by "#pragma inline".
bool IsDeclaredInline(const PaSymbol* symbol);
// A call of `callee` from `caller` may be inlined: not a monitor function, not kept from
// inlining, not weak, and the target agrees.
bool MayInline(PaSymbol* callee, PaSymbol* caller, uint32_t context);
// The label the routine is given in place of its name (an assembler name), or null; setting it
// keeps a label already given.
const char* RoutineLinkName(const PaSymbol* symbol);
void SetRoutineLinkName(PaSymbol* symbol, const char* name);
// The library variant the routine provides, or the one it requires by default; null when its
// pragma said the other (or nothing).
const PaLibraryAnnotation* LibraryProvidesText(const PaSymbol* symbol);
const PaLibraryAnnotation* LibraryDefaultRequirementsText(const PaSymbol* symbol);
