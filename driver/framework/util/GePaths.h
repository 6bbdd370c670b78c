// Path texts by the Windows rules the drivers' paths follow: "\" and "/" both
// separate components; a drive ("C:\" or "C:/") or a network prefix ("\\" or
// "//") makes a path absolute. Nothing here touches the file system.
#pragma once

#include <string>

// Joined into at most 259 characters (a dot goes before an extension without
// one, a "\" after a directory without a final separator); empty when too long.
std::string GeMakePath(std::string drive, std::string directory, std::string name, std::string extension);
std::wstring GeMakePath(const std::wstring& drive, const std::wstring& directory, const std::wstring& name,
                        const std::wstring& extension);
// Drive ("C:"), directory (with its final separator), name and extension (with
// its dot); all four empty when a part is too long.
void GeSplitPath(const std::string& path, std::string& drive, std::string& directory, std::string& name,
                 std::string& extension);
void GeSplitPath(const std::wstring& path, std::wstring& drive, std::wstring& directory, std::wstring& name,
                 std::wstring& extension);

std::string GeChangeExtension(const std::string& path, const std::string& extension);
std::string GeGetDirectory(const std::string& path);
std::wstring GeGetDirectory(const std::wstring& path);
std::string GeGetFileName(const std::string& path);

// "C:\a\b" → "C:\a"; "C:\a" and "C:\a\" → "C:\"; a path without a separator, or
// ending in two separators, comes back unchanged.
std::wstring GeGetParentDirectory(const std::wstring& path);
std::string GeGetParentDirectory(const std::string& path);

// Drops "." components and resolves ".." against the components before it,
// joining with "\"; false (and an empty result) when ".." would climb past the
// first component.
bool GeNormalizePath(const std::wstring& path, std::wstring& result);
bool GeNormalizePath(const std::string& path, std::string& result);

// The path joined to the base and normalised; an absolute path, or one holding
// an argument variable, is only normalised. Empty when normalising fails.
std::wstring GeMakeAbsolutePath(const std::wstring& base, const std::wstring& path);
std::string GeMakeAbsolutePath(const std::string& base, const std::string& path);

bool GeIsAbsolutePath(const std::string& path);
// True when the path holds one of the development environment's argument
// variables ("$PROJ_DIR$" …), spelled exactly.
bool GeHasArgumentVariable(const std::string& path);
