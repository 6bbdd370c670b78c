// Rewritten text and its rewriter.
#include "compiler_core/codegen/inlineasm/CgRewrittenText.h"

#include <algorithm>

// Builds a new text from an old one and logs each change with its position in the text it was
// applied to. TextRewriter walks its source once, Copy and Replace both moving position_, and
// Result puts the new entries before the source's own; Prepend likewise adds at the front, so
// later rewrites come first.
void RewrittenText::Prepend(const std::string& prefix) {
  text.insert(0, prefix);
  replacements.insert(replacements.begin(), Replacement{0, 0, uint32_t(prefix.size())});
}

void TextRewriter::Copy(uint32_t n) {
  const uint32_t available = position_ < source_.text.size() ? uint32_t(source_.text.size()) - position_ : 0;
  const uint32_t taken = std::min(n, available);
  output_.append(source_.text, position_, taken);
  position_ += taken;
}

void TextRewriter::Replace(uint32_t n, const std::string& text) {
  replacements_.push_back({position_, n, uint32_t(text.size())});
  output_ += text;
  position_ += n;
}

RewrittenText TextRewriter::Result() const {
  RewrittenText result{output_, replacements_};
  result.replacements.insert(result.replacements.end(), source_.replacements.begin(), source_.replacements.end());
  return result;
}

RewrittenText RewriteText(const RewrittenText& source, uint32_t start, uint32_t length) {
  TextRewriter rewriter(source);
  rewriter.Replace(start, "");
  rewriter.Copy(length);
  return rewriter.Result();
}
