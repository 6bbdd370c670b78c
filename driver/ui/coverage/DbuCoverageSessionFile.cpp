// Coverage session files are ".dat" text files; a save asks before it overwrites one.
#include "driver/ui/coverage/DbuCoverageSessionFile.h"

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/win32/Win32Types.h"

#include <fstream>
#include <optional>

namespace {

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> Choose(bool open, const char* defaultName, const std::string& title) {
  constexpr uint32_t kFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
  IfFileDialog dialog(open, "dat", defaultName, kFlags, LoadResourceString(25708));
  dialog.SetTitle(title);
  // Cancelling yields no path, which both callers answer with 0 before they open a file or call
  // back.
  if (dialog.DoModal() != IDOK)
    return std::nullopt;
  return dialog.GetPathName();
}

}  // namespace

int SaveCoverageSession(const char* defaultName, const std::string& title,
                        const std::function<void(std::ostream&)>& write) {
  const std::optional<std::string> path = Choose(false, defaultName, title);
  if (!path)
    return 0;
  // Binary mode keeps the line ends as the writer gives them; text mode on Windows would turn CR
  // LF into CR CR LF.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  if (!out)
    return -1;
  write(out);
  // Closing flushes the buffered text, so a write error may show only now; the state is therefore
  // tested after it.
  out.close();
  return out.fail() ? -1 : 0;
}

int RestoreCoverageSession(const char* defaultName, const std::string& title,
                           const std::function<int(std::istream&)>& read) {
  const std::optional<std::string> path = Choose(true, defaultName, title);
  if (!path)
    return 0;
  std::ifstream in(*path, std::ios::binary);
  if (!in)
    return -1;
  // The callback runs only on an opened file, so a cancelled or failed open leaves the caller's
  // data as it was.
  return read(in);
}
