// Objects that the kernel asks to resolve aliases and expand paths through the
// plug-in callback table. Each registers itself with the kernel for its lifetime.
#pragma once

#include <string>

class DkAliasResolver {
public:
  DkAliasResolver();
  virtual ~DkAliasResolver();
  DkAliasResolver(const DkAliasResolver&) = delete;
  DkAliasResolver& operator=(const DkAliasResolver&) = delete;

  virtual bool Resolve(const std::string& name, std::string& result) = 0;
};

class DkPathExpander {
public:
  DkPathExpander();
  virtual ~DkPathExpander();
  DkPathExpander(const DkPathExpander&) = delete;
  DkPathExpander& operator=(const DkPathExpander&) = delete;

  virtual bool Expand(const std::string& text, std::string& result) = 0;
  virtual bool Expand2(const std::string& first, const std::string& second, std::string& result) = 0;
};
