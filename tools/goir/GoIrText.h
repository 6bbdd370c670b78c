// The text form of the tree IR, for tests that state IR in and IR out. A list of roots is one
// root per line; an expression is "(" name type fields operands ")", with "_" for a missing
// operand and fields as key=value words, written only when they differ from the default:
//
//   label L1
//   label L2 unroll=4
//   expr (store int var=v1 off=0 (varaddr int* v1) (add int (const int 1) (const int 2)))
//   jumpt L1 (lt int (load int var=v1 off=0 (varaddr int* v1)) (const int 3))
//   switch L1 (load int (varaddr int* v2)) case 4 L2 case 1 L1
//   leave 2 exit 0 L1
//   sync If
//
// Variables are "v" and their number in the routine; labels are named in order of first
// appearance, and every label used must be defined in the same text. A statement expression
// prints its statements in braces before its value, "(stmtexpr int {sync Expression; expr
// (...)} (...))", which is written only, never read; a function address names its function,
// "(funcaddr T f)", read when the universe knows the name. A direct or thunk call is read with
// its callee value, "(fcall int noreturn=1 unwind=L2 (funcaddr int* f) (argend void))",
// noreturn=1 marking a call that never returns and unwind naming where an exception it raises
// goes.
#pragma once

#include "tools/goir/GoIrUniverse.h"

#include <functional>
#include <string>

class GoBasicBlock;
class GoCvmList;
class GoExprCvm;
class GoRootCvm;
class SsValue;

// The name a type has in the text; empty for a type it cannot name.
using GoIrTypeNamer = std::function<std::string(const PaType*)>;

std::string GoIrPrint(const GoCvmList& roots, const GoIrUniverse& universe);
// The ring of roots that `head` starts, with types named by `namer` (for IR a compilation made).
std::string GoIrPrintChain(const GoRootCvm* head, const GoIrTypeNamer& namer);
// A function's blocks from `first` on, each after a line "block N", labels named across all.
std::string GoIrPrintBlocks(const GoBasicBlock* first, const GoIrTypeNamer& namer);
// The namer of the text form's own types.
GoIrTypeNamer GoIrNamerOf(const GoIrUniverse& universe);
std::string GoIrPrintExpr(const GoExprCvm* expr, const GoIrUniverse& universe);
std::string GoIrPrintExpr(const GoExprCvm* expr, const GoIrTypeNamer& namer);
// The namer of IR a compilation made: the front end's text of each type.
GoIrTypeNamer GoIrCompilationNamer();
// A constant's value in decimal, as the text form writes it.
std::string GoIrValueText(const SsValue& value);

// Appends the roots of `text` to `roots`. On bad input nothing is appended and `error` says
// where ("line 3: ...") and what.
bool GoIrRead(const std::string& text, GoIrUniverse& universe, GoCvmList& roots, std::string* error);
