// Paths as wide text.
#include "driver/framework/util/GePath.h"

#include "driver/framework/util/GeTextConvert.h"

namespace {
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
}  // namespace

GePath::GePath(const std::string& path) : path_(GeToWide(path)) {}

std::string GePath::Narrow() const { return GeToNarrow(path_); }

GePath GePath::Join(const GePath& name) const {
  if (path_.empty() || IsSeparator(path_.back()) || (!name.path_.empty() && IsSeparator(name.path_.front())))
    return GePath(path_ + name.path_);
  return GePath(path_ + L'\\' + name.path_);
}

GePath GePath::LastComponent() const {
  std::size_t separator = path_.find_last_of(L"\\/");
  return GePath(separator == std::wstring::npos ? path_ : path_.substr(separator + 1));
}
