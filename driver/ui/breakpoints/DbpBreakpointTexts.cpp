// Location texts of the breakpoint descriptions.
#include "driver/ui/breakpoints/DbpBreakpointTexts.h"

#include "driver/framework/DkUle.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/SourcePosition.h"

namespace Dbp {

// A location that maps to source is shown by its position; the path is cut because the text stands
// in a single line of the description.
std::string LocationText(const DkUle& location) {
  const DkSourceUle source = location.ToSourceUle();
  if (source.GetHandle() == 0)
    return location.ToString();
  const SourcePosition position = source.GetSourcePosition();
  std::string file = position.GetFileName();
  // Either separator counts, so "C:\src/main.c" becomes "main.c"; a name without one stays whole.
  if (const size_t slash = file.find_last_of("/\\"); slash != std::string::npos)
    file.erase(0, slash + 1);
  return file + ":" + std::to_string(position.GetLine()) + "." + std::to_string(position.GetColumn());
}

void AppendLocation(std::string& text, const DkUle& location) {
  text += " " + LocationText(location);
  // With a zero handle the text stands alone and no size is asked for.
  if (location.GetHandle() == 0)
    return;
  const int32_t size = location.GetSize();
  // An automatic size of 1 is left out, but a 1 that was set explicitly is still noted, as is an
  // automatic 4.
  if (size < 2 && location.IsAutoSize())
    return;
  MessageFormat note(25609u);
  note % size;
  text += " " + note.Str();
}

}  // namespace Dbp
