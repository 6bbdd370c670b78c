// "Find in Trace" in the source editor: the context menu of an editor view offers it
// once a debug session started, and collects the code locations of the caret's line
// while the main trace holds rows; the command then lists the main trace's rows at
// those locations in the find list.
#pragma once

#include "driver/framework/DbuEditorInterface.h"

class DbuTraceDataProvider2;

inline constexpr int32_t kFindInTraceCommand = 37450;

class TraceEditorView final : public DbuEditorInterface::View {
public:
  using View::View;
  void GetMenuItems(int32_t argument, std::vector<IdText>& items) override;
};

// The locations of the last context menu; the command is enabled while there are some.
bool HasEditorLocations();
void ForgetEditorLocations();
// The provider's find list gets the rows at the collected locations; without any it is
// only cleared.
void FindLocationsInTrace(DbuTraceDataProvider2* provider);
