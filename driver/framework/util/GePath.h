// A file path held as wide text, as the drivers hand paths to dialogs: made
// from narrow or wide text, joined, and asked for its last component. "\" and
// "/" both separate components.
#pragma once

#include <string>

class GePath {
public:
  GePath() = default;
  explicit GePath(std::wstring path) : path_(std::move(path)) {}
  explicit GePath(const std::string& path);

  const std::wstring& Wide() const { return path_; }
  std::string Narrow() const;
  bool Empty() const { return path_.empty(); }

  // This path followed by name, with one separator between them unless this path
  // is empty or ends with one, or name begins with one.
  GePath Join(const GePath& name) const;
  // What follows the last separator (the whole path when it has none).
  GePath LastComponent() const;

  bool operator==(const GePath&) const = default;

private:
  std::wstring path_;
};
