// The trace expressions: C expressions the simulator's trace evaluates after every traced
// instruction, one extra trace column each, in list order, each shown in its display
// format. The list lives for the whole module; it is read from the "Debug" storage when
// the simulator's trace is attached and written back when it is detached. It is edited on
// the UI thread only; the run thread reads the copy published after each change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TraceExpression {
  std::string text;
  int32_t format = 0;

  bool operator==(const TraceExpression&) const = default;
};

// The display formats, in the order the kernel's value formatting numbers them.
inline constexpr int32_t kTraceExpressionFormats = 6;

std::vector<TraceExpression>& TraceExpressionList();
// "Default", "Binary", "Octal", "Decimal", "Hexadecimal", "Char"; a format outside them
// shows as "Default".
const std::wstring& TraceExpressionFormatName(int32_t format);

// The list becomes the stored pairs "Exp<i>"/"Fmt<i>" of the "TraceExpressions" section
// from 0 up to the first index that lacks either; without storage it stays as it is.
void RestoreTraceExpressions();
// Replaces the section by the list.
void SaveTraceExpressions();

// The list as it was at its last publication; null before the first.
std::shared_ptr<const std::vector<TraceExpression>> PublishedTraceExpressions();
// Called after every change of the list.
void PublishTraceExpressions();
// Each expression compiled afresh and evaluated now, in its format; "--" for one that does
// not compile or cannot be evaluated.
std::vector<std::string> EvaluateTraceExpressions(const std::vector<TraceExpression>& list);
