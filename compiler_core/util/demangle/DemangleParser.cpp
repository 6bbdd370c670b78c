// Recursive-descent parser of mangled names. Every routine returns null once the parser has
// failed, and callers stop at the first null, so nothing is read after an error.
#include "compiler_core/util/demangle/DemangleParser.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "compiler_core/util/demangle/DemangleTables.h"

namespace demangle {

// Reads a mangled name from left to right, choosing the routine by one or two characters of
// lookahead, and builds arena nodes for the renderer. ParseWhole starts an encoding or a bare
// type; names, types, template arguments and expressions then call each other recursively, and
// this guard counts that nesting to bound it. Finished types and name prefixes enter a
// substitution table in reading order, which later back references index. Alongside, the parser
// remembers the template argument list completed last, which template parameters capture as they
// are met. The position, the table and a lasting failure flag are shared by the routines.
class Parser::DepthGuard {
 public:
  explicit DepthGuard(Parser& p) : p_(p) { ++p_.depth_; }
  ~DepthGuard() { --p_.depth_; }
  // The count includes the guard being asked, so kMaxDepth nested guards are accepted and the next
  // one is refused.
  bool TooDeep() const { return p_.depth_ > kMaxDepth; }

 private:
  Parser& p_;
};

namespace {

// Larger numbers cannot be meaningful in a name; saturating keeps the arithmetic defined.
constexpr long long kNumberCeiling = 1LL << 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsSourceNameChar(char c) { return IsDigit(c) || IsUpper(c) || IsLower(c) || c == '_' || c == '$'; }

// What the printing of a function encoding needs to know about its name.
struct NameFacts {
  // Set when the outermost name has its own argument list; a plain member of a template class does
  // not set it.
  bool isTemplate = false;
  bool ctorDtorOrConversion = false;
  unsigned cv = 0;
  // 0 for none, 1 for &, 2 for &&, as ParseNestedName stores it.
  long long ref = 0;
  const char* annotation = "";
};

// Turns the digit after C or D into a suffix for the printed function. Digits that
// ParseCtorDtorName accepts but that have no case here, such as 1, add nothing.
const char* VariantAnnotation(long long variant) {
  switch (variant) {
    case 0: return " [deleting]";
    case 2: return " [subobject]";
    case 3: return " [allocating]";
    case 8: return " [static]";
    case 9: return " [internal]";
    default: return "";
  }
}

// Follows the right side of each :: to the final component, since a constructor, destructor or
// conversion there means that no return type is encoded.
void CollectLastComponent(const Node* n, NameFacts& facts) {
  while (n) {
    switch (n->kind) {
      case NodeKind::Qualified: n = n->b; continue;
      case NodeKind::Ctor:
      case NodeKind::Dtor:
        facts.ctorDtorOrConversion = true;
        facts.annotation = VariantAnnotation(n->number);
        return;
      case NodeKind::Conversion: facts.ctorDtorOrConversion = true; return;
      default: return;
    }
  }
}

// Unwraps local and static-from names to the entity they end in, takes member qualifiers from a
// Nested node and stops at a template. In _ZN1A1fIiEEvv the name is a Template over A::f, so the
// first v is the return type. In _ZN1AIiE1fEv the outermost node is Qualified, so the single v is
// the parameter list.
void CollectNameFacts(const Node* n, NameFacts& facts) {
  while (n) {
    switch (n->kind) {
      case NodeKind::Local: n = n->b; continue;
      case NodeKind::StaticFrom: n = n->b; continue;
      case NodeKind::Nested:
        facts.cv = n->cv;
        facts.ref = n->number;
        n = n->a;
        continue;
      case NodeKind::Template:
        facts.isTemplate = true;
        CollectLastComponent(n->a, facts);
        return;
      default: CollectLastComponent(n, facts); return;
    }
  }
}

}  // namespace

Parser::Parser(std::string_view mangled, NodeArena& arena, bool retry)
    : text_(mangled), arena_(arena), retry_(retry) {}

// Positions past the end read as NUL, so callers can look ahead without a bounds test.
char Parser::Peek(std::size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

// Returns false for good once the parser has failed, so a loop on !Consume('E') must also test
// failed_ and the end of the text or it would never finish.
bool Parser::Consume(char c) {
  if (failed_ || Peek() != c) return false;
  ++pos_;
  return true;
}

// All or nothing: a partial match or a text that is too short leaves the position unchanged.
bool Parser::Consume(std::string_view s) {
  if (failed_ || text_.substr(pos_, s.size()) != s) return false;
  pos_ += s.size();
  return true;
}

// Nothing here clears the flag again; a second attempt needs a new Parser.
const Node* Parser::Fail() {
  failed_ = true;
  return nullptr;
}

const Node* Parser::MakeText(std::string text) {
  Node* n = Make(NodeKind::Text);
  n->text = std::move(text);
  return n;
}

// The parts must not be null, so callers test each parsed part before they build the sequence.
const Node* Parser::MakeSequence(std::initializer_list<const Node*> parts) {
  Node* n = Make(NodeKind::Sequence);
  n->list.assign(parts.begin(), parts.end());
  return n;
}

// Consumes all the digits even after the value has stopped growing, so the position ends behind
// the number. Without a digit it returns false, moves nothing and leaves value alone, which lets
// callers treat the number as optional.
bool Parser::ParseNonNegative(long long& value) {
  if (!IsDigit(Peek())) return false;
  value = 0;
  while (IsDigit(Peek())) {
    if (value < kNumberCeiling) value = value * 10 + (Peek() - '0');
    ++pos_;
  }
  return true;
}

// A leading n is the minus sign: n16 gives -16. If no digit follows, the n is already consumed, so
// callers must treat false as an error.
bool Parser::ParseNumber(long long& value) {
  const bool negative = Peek() == 'n';
  if (negative) ++pos_;
  if (!ParseNonNegative(value)) return false;
  if (negative) value = -value;
  return true;
}

// Base 36, digits before letters, closed by an underscore: 1A_ gives 1 * 36 + 10 = 46.
bool Parser::ParseSeqId(long long& value) {
  value = 0;
  while (IsDigit(Peek()) || IsUpper(Peek())) {
    const char c = Peek();
    if (value < kNumberCeiling) value = value * 36 + (IsDigit(c) ? c - '0' : c - 'A' + 10);
    ++pos_;
  }
  return Consume('_');
}

// Appends a substitution candidate. The order of these calls is the numbering that S_ and S0_ rely
// on, so adding, dropping or moving a call changes what later references mean. The latest argument
// list is stored with the node if one was met since the construct began, and null otherwise.
void Parser::Record(const Node* node, unsigned listSerialAtStart) {
  if (failed_ || !node) return;
  substitutions_.push_back({node, listSerial_ != listSerialAtStart ? captured_ : nullptr});
}

// The serial grows even when the same list is met again through a back reference, so Record
// notices a meeting that a comparison of pointers would miss.
void Parser::MeetList(const NodeList* list) {
  if (!capturing_ || !list) return;
  captured_ = list;
  ++listSerial_;
}

// Accepts "_Z" encodings and also bare types such as Pi. Either must use up the whole text;
// leftover characters make the name invalid.
const Node* Parser::ParseWhole() {
  if (Consume("_Z")) {
    const bool special = Peek() == 'T' || (Peek() == 'G' && Peek(1) == 'V');
    // Template parameters print the arguments captured while reading the encoding; the
    // special names have no such pass.
    capturing_ = !special;
    const Node* n = special ? ParseSpecialName() : ParseEncoding();
    if (!n || !AtEnd()) return Fail();
    return n;
  }
  const Node* n = ParseType();
  if (!n || !AtEnd()) return Fail();
  return n;
}

// The order is name, optional overridden name, return type for some templates, parameters. A name
// that is followed by the end of the text or by E has no parameters, as for a variable, and is
// returned alone.
const Node* Parser::ParseEncoding() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  if (Peek() == 'T' || (Peek() == 'G' && Peek(1) == 'V')) return ParseSpecialName();
  const Node* name = ParseName();
  if (!name) return nullptr;
  if (AtEnd() || Peek() == 'E') return name;

  const Node* overriding = nullptr;
  if (Consume('Q')) {
    overriding = ParseName();
    if (!overriding) return nullptr;
  }
  NameFacts facts;
  CollectNameFacts(name, facts);
  // The return type is parsed and dropped: it is not printed, but left unread its letters would be
  // taken for the first parameter, and the types in it must still get their substitution numbers.
  if (facts.isTemplate && !facts.ctorDtorOrConversion && !ParseType()) return nullptr;
  NodeList params;
  if (!ParseParameters(params)) return nullptr;
  Node* fn = Make(NodeKind::Function);
  fn->a = name;
  fn->b = overriding;
  fn->list = std::move(params);
  fn->text = QualifierText(facts.cv, false) + RefQualifierText(facts.ref) + facts.annotation;
  return fn;
}

// Reads h number _ or v number _ number _. For example hn16_ becomes "(offset -16) ", whose
// trailing blank separates it from the next part.
const Node* Parser::ParseCallOffset() {
  long long offset = 0;
  if (Consume('h')) {
    if (!ParseNumber(offset) || !Consume('_')) return Fail();
    return MakeText("(offset " + std::to_string(offset) + ") ");
  }
  if (Consume('v')) {
    long long virtualOffset = 0;
    if (!ParseNumber(offset) || !Consume('_') || !ParseNumber(virtualOffset) || !Consume('_')) return Fail();
    return MakeText("(offset " + std::to_string(offset) + ", virtual offset " +
                    std::to_string(virtualOffset) + ") ");
  }
  return Fail();
}

const Node* Parser::ParseSpecialName() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  if (Consume("GV")) {
    const Node* name = ParseName();
    if (!name) return nullptr;
    return MakeSequence({MakeText("Initialization guard variable for "), name});
  }
  // The end is tested before the kind letter is taken, so the position cannot step past the text.
  if (!Consume('T') || AtEnd()) return Fail();
  const char kind = Peek();
  ++pos_;
  const char* typePrefix = nullptr;
  switch (kind) {
    case 'I': typePrefix = "Typeinfo for "; break;
    case 'S': typePrefix = "Typeinfo name for "; break;
    case 'T': typePrefix = "Virtual table table for "; break;
    case 'V': typePrefix = "Virtual function table for "; break;
    default: break;
  }
  if (typePrefix) {
    const Node* type = ParseType();
    if (!type) return nullptr;
    return MakeSequence({MakeText(typePrefix), type});
  }
  if (kind == 'h' || kind == 'v') {
    --pos_;  // the call offset starts with the letter itself
    const Node* offset = ParseCallOffset();
    const Node* encoding = offset ? ParseEncoding() : nullptr;
    if (!encoding) return nullptr;
    return MakeSequence({MakeText("Thunk for "), offset, encoding});
  }
  if (kind == 'c') {
    // Both offsets bring their own letter h or v, so the position, now behind the c, already
    // stands at the first one.
    const Node* first = ParseCallOffset();
    const Node* second = first ? ParseCallOffset() : nullptr;
    const Node* encoding = second ? ParseEncoding() : nullptr;
    if (!encoding) return nullptr;
    return MakeSequence({MakeText("Covariant thunk for "), first, second, encoding});
  }
  return Fail();
}

// The finished name is not recorded here: ParseType records it when the name is used as a type,
// and the name of a function is no candidate. What gets recorded on the way are the prefixes of
// nested names and templates that are followed by arguments.
const Node* Parser::ParseName() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  const unsigned serialAtStart = listSerial_;
  switch (Peek()) {
    case 'N': return ParseNestedName();
    case 'Z': return ParseLocalName();
    case 'B': {
      ++pos_;
      const Node* from = ParseName();
      const Node* name = from ? ParseName() : nullptr;
      if (!name) return nullptr;
      Node* n = Make(NodeKind::StaticFrom);
      n->a = from;
      n->b = name;
      return n;
    }
    case 'S': {
      if (Peek(1) == 't') {
        pos_ += 2;
        // The null prefix makes C1 or D1 fail here, as there is no class that a constructor or
        // destructor could belong to.
        const Node* unqualified = ParseUnqualifiedName(nullptr);
        if (!unqualified) return nullptr;
        Node* q = Make(NodeKind::Qualified);
        q->a = Make(NodeKind::Std);
        q->b = unqualified;
        return ParseUnscopedRest(q, serialAtStart);
      }
      const Node* sub = ParseSubstitution();
      if (!sub) return nullptr;
      // A bare back reference adds no entry, because what it names already has one or is an
      // abbreviation.
      if (Peek() != 'I') return sub;
      return ParseTemplateArgs(sub);
    }
    default: {
      const Node* unqualified = ParseUnqualifiedName(nullptr);
      if (!unqualified) return nullptr;
      return ParseUnscopedRest(unqualified, serialAtStart);
    }
  }
}

// An unscoped name followed by template arguments is itself a substitution candidate.
const Node* Parser::ParseUnscopedRest(const Node* name, unsigned serialAtStart) {
  if (Peek() != 'I') return name;
  Record(name, serialAtStart);
  return ParseTemplateArgs(name);
}

// Fixed order, each letter at most once: VK gives both bits, while after KV the V is still unread.
unsigned Parser::ParseCvQualifiers() {
  unsigned cv = 0;
  if (Consume('r')) cv |= CvRestrict;
  if (Consume('V')) cv |= CvVolatile;
  if (Consume('K')) cv |= CvConst;
  return cv;
}

// Builds the name from the left: each component becomes the right side of a new Qualified node
// over the prefix so far, or, for an argument list, a Template around it. N1A1B1fE gives
// (A::B)::f.
const Node* Parser::ParseNestedName() {
  if (!Consume('N')) return Fail();
  const unsigned cv = ParseCvQualifiers();
  long long ref = 0;
  if (Consume('R')) {
    ref = 1;
  } else if (Consume('O')) {
    ref = 2;
  }
  const unsigned serialAtStart = listSerial_;
  const Node* prefix = nullptr;
  for (;;) {
    if (failed_) return nullptr;
    if (Consume('E')) break;
    bool recordable = true;
    const Node* component = nullptr;
    const char c = Peek();
    if (c == 'S' && Peek(1) == 't') {
      // std, a back reference, a template parameter or a decltype can open a nested name but
      // cannot follow another component.
      if (prefix) return Fail();
      pos_ += 2;
      component = Make(NodeKind::Std);
      recordable = false;
    } else if (c == 'S') {
      if (prefix) return Fail();
      component = ParseSubstitution();
      recordable = false;
    } else if (c == 'T') {
      if (prefix) return Fail();
      component = ParseTemplateParam();
    } else if (c == 'D' && (Peek(1) == 't' || Peek(1) == 'T')) {
      if (prefix) return Fail();
      component = ParseDecltypeLike();
    } else if (c == 'I') {
      // Two argument lists in a row never form a prefix.
      if (!prefix || prefix->kind == NodeKind::Std || prefix->kind == NodeKind::Template) return Fail();
      component = ParseTemplateArgs(prefix);
    } else {
      // A constructor or destructor takes its class from the prefix, which for A::B is the whole
      // qualified node and not just B.
      const Node* unqualified = ParseUnqualifiedName(prefix);
      if (unqualified && prefix) {
        Node* q = Make(NodeKind::Qualified);
        q->a = prefix;
        q->b = unqualified;
        component = q;
      } else {
        component = unqualified;
      }
    }
    if (!component) return Fail();
    prefix = component;
    // In N1A1BE, A becomes a candidate here but A::B does not, since E follows. ParseType records
    // the complete name; a second entry from here would shift all later numbers.
    if (recordable && Peek() != 'E') Record(prefix, serialAtStart);
  }
  // Rejects NE and NStE, which name no entity.
  if (!prefix || prefix->kind == NodeKind::Std) return Fail();
  if (cv == 0 && ref == 0) return prefix;
  Node* n = Make(NodeKind::Nested);
  n->a = prefix;
  n->cv = cv;
  n->number = ref;
  return n;
}

// No suffix means the first entity of that name, returned unchanged. _0 prints instance 2 and
// __10_ prints instance 12. The double underscore must be tried first, because the single one
// would match its first character.
const Node* Parser::ParseDiscriminator(const Node* entity) {
  long long k = 0;
  if (Consume("__")) {
    if (!ParseNonNegative(k) || !Consume('_')) return Fail();
  } else if (Consume('_')) {
    if (!IsDigit(Peek())) return Fail();
    k = Peek() - '0';
    ++pos_;
  } else {
    return entity;
  }
  return MakeSequence({entity, MakeText(" (instance " + std::to_string(k + 2) + ")")});
}

const Node* Parser::ParseLocalName() {
  if (!Consume('Z')) return Fail();
  const Node* encoding = ParseEncoding();
  if (!encoding || !Consume('E')) return Fail();
  Node* n = Make(NodeKind::Local);
  n->a = encoding;
  if (Consume('s')) {
    n->b = ParseDiscriminator(MakeText("string"));
    return n->b ? n : nullptr;
  }
  // Default arguments are numbered from the last one: d_ prints 1, d0_ prints 2, d1_ prints 3. The
  // entity inside the argument follows.
  if (Consume('d')) {
    long long k = 0;
    const bool numbered = ParseNonNegative(k);
    if (!Consume('_')) return Fail();
    n->text = "[default argument " + std::to_string(numbered ? k + 2 : 1) + " (from end)]::";
  }
  const Node* entity = ParseName();
  if (!entity) return nullptr;
  n->b = ParseDiscriminator(entity);
  return n->b ? n : nullptr;
}

// The length comes first: 3foobar yields foo and leaves bar. It is checked against what remains
// behind its digits, so a name that is cut off fails instead of being shortened. A length of 0
// fails too.
const Node* Parser::ParseSourceName() {
  long long length = 0;
  if (!ParseNonNegative(length) || length <= 0 ||
      static_cast<unsigned long long>(length) > text_.size() - pos_)
    return Fail();
  const std::string_view name = text_.substr(pos_, static_cast<std::size_t>(length));
  for (char c : name)
    if (!IsSourceNameChar(c)) return Fail();
  pos_ += name.size();
  Node* n = Make(NodeKind::Source);
  n->text = std::string(name);
  return n;
}

const Node* Parser::ParseCtorDtorName(const Node* prefix) {
  if (!prefix) return Fail();
  const char letter = Peek();
  const char variant = Peek(1);
  // strchr also finds the terminating NUL, so the extra test of variant is what rejects a text
  // ending right after C or D.
  const bool ctor = letter == 'C' && std::strchr("12389", variant) && variant;
  const bool dtor = letter == 'D' && std::strchr("01279", variant) && variant;
  if (!ctor && !dtor) return Fail();
  pos_ += 2;
  Node* n = Make(ctor ? NodeKind::Ctor : NodeKind::Dtor);
  n->a = prefix;
  n->number = variant - '0';
  return n;
}

// The first instance has no number: Ut_ prints instance 1 and Ut0_ instance 2. A lambda without
// parameters is written UlvE_, because ParseParameters wants at least one type and turns a lone v
// into an empty list.
const Node* Parser::ParseUnnamedTypeName() {
  long long k = 0;
  if (Consume("Ut")) {
    const bool numbered = ParseNonNegative(k);
    if (!Consume('_')) return Fail();
    return MakeText("[unnamed type (instance " + std::to_string(numbered ? k + 2 : 1) + ")]");
  }
  if (!Consume("Ul")) return Fail();
  NodeList params;
  if (!ParseParameters(params) || !Consume('E')) return Fail();
  const bool numbered = ParseNonNegative(k);
  if (!Consume('_')) return Fail();
  Node* n = Make(NodeKind::Sequence);
  n->list.push_back(MakeText("[lambda("));
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i) n->list.push_back(MakeText(", "));
    n->list.push_back(params[i]);
  }
  n->list.push_back(MakeText(") (instance " + std::to_string(numbered ? k + 2 : 1) + ")]"));
  return n;
}

const Node* Parser::ParseUnqualifiedName(const Node* prefix) {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  const char c = Peek();
  if (IsDigit(c)) return ParseSourceName();
  if (c == 'C' || c == 'D') return ParseCtorDtorName(prefix);
  if (c == 'U') return ParseUnnamedTypeName();
  if (IsLower(c)) return ParseOperatorName();
  return Fail();
}

const Node* Parser::ParseOperatorName() {
  if (Consume("cv")) {
    conversionSeen_ = true;
    // A counter and not a flag, since the target type can itself contain a conversion operator's
    // name. ParseType consults it to decide who owns an argument list that follows.
    ++conversionDepth_;
    const Node* type = ParseType();
    --conversionDepth_;
    if (!type) return nullptr;
    Node* n = Make(NodeKind::Conversion);
    n->a = type;
    return n;
  }
  if (Consume("li")) {
    const Node* name = ParseSourceName();
    if (!name) return nullptr;
    return MakeText("operator \"\" " + name->text);
  }
  // The digit is skipped and does not appear in the text. This form must come before the table
  // lookup, which knows codes of two fixed characters.
  if (Peek() == 'v' && IsDigit(Peek(1))) {
    pos_ += 2;
    const Node* name = ParseSourceName();
    if (!name) return nullptr;
    return MakeText("operator " + name->text);
  }
  const OperatorInfo* op = FindOperator(Peek(), Peek(1));
  // isName keeps out codes that are accepted in expressions but cannot name an operator function.
  if (!op || !op->isName) return Fail();
  pos_ += 2;
  return MakeText(std::string("operator ") + op->spelling);
}

// Unless the letter is an abbreviation, S_ is entry 0, S0_ entry 1 and SA_ entry 11. An index past
// the entries recorded so far fails, so a reference cannot point forward.
const Node* Parser::ParseSubstitution() {
  if (!Consume('S')) return Fail();
  const char c = Peek();
  const int abbreviation = FindAbbreviation(c);
  if (abbreviation >= 0) {
    ++pos_;
    Node* n = Make(NodeKind::Abbrev);
    n->number = abbreviation;
    return n;
  }
  long long index = 0;
  if (c != '_') {
    if (!ParseSeqId(index)) return Fail();
    ++index;
  } else {
    ++pos_;
  }
  if (index >= static_cast<long long>(substitutions_.size())) return Fail();
  const Substitution& sub = substitutions_[static_cast<std::size_t>(index)];
  // Has the same effect as reading the construct again in full: the argument list it contained
  // becomes the latest one for template parameters that follow.
  MeetList(sub.lastList);
  return sub.node;
}

// T_ is parameter 0, T0_ parameter 1, T1_ parameter 2.
const Node* Parser::ParseTemplateParam() {
  if (!Consume('T')) return Fail();
  long long index = 0;
  if (!Consume('_')) {
    if (!ParseNonNegative(index) || !Consume('_')) return Fail();
    ++index;
  }
  Node* n = Make(NodeKind::TemplateParam);
  n->number = index;
  // Fixes the list in force at this moment, because captured_ can move on to another list before
  // the node is rendered.
  n->snapshot = captured_;
  return n;
}

const Node* Parser::ParseTemplateArg() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  switch (Peek()) {
    case 'X': {
      ++pos_;
      const Node* e = ParseExpression();
      if (!e || !Consume('E')) return Fail();
      return e;
    }
    case 'L': return ParseExprPrimary();
    // An empty pack, JE, is valid and counts as one argument, so IJEE passes the test for an empty
    // list in ParseTemplateArgs while IE does not.
    case 'J': {
      ++pos_;
      Node* pack = Make(NodeKind::Pack);
      while (!Consume('E')) {
        if (failed_ || AtEnd()) return Fail();
        const Node* arg = ParseTemplateArg();
        if (!arg) return nullptr;
        pack->list.push_back(arg);
      }
      return pack;
    }
    default: return ParseType();
  }
}

const Node* Parser::ParseTemplateArgs(const Node* templ) {
  if (!Consume('I')) return Fail();
  // Made in the arena because the Template node, the substitution table and parameter snapshots
  // all point to this one list.
  NodeList* args = arena_.MakeList();
  while (!Consume('E')) {
    if (failed_ || AtEnd()) return Fail();
    const Node* arg = ParseTemplateArg();
    if (!arg) return nullptr;
    args->push_back(arg);
  }
  if (args->empty()) return Fail();
  // Announced after the closing E, when the lists nested in the arguments have already been met.
  // In 1fI1gIiEE the list of g comes first, and that of f remains the latest.
  MeetList(args);
  Node* n = Make(NodeKind::Template);
  n->a = templ;
  n->args = args;
  return n;
}

// Stops before E without consuming it. It also stops at an R or O with E behind it, since that
// letter is then the ref-qualifier of the function and not the start of a reference type.
bool Parser::ParseParameters(NodeList& params) {
  while (!AtEnd() && Peek() != 'E' && !((Peek() == 'R' || Peek() == 'O') && Peek(1) == 'E')) {
    const Node* type = ParseType();
    if (!type) return false;
    params.push_back(type);
  }
  if (params.empty()) {
    Fail();
    return false;
  }
  // "v" alone is the empty parameter list.
  if (params.size() == 1 && params[0]->kind == NodeKind::Builtin && params[0]->code == 'v') params.clear();
  return true;
}

// Ordinary vendor names share one Qualifier node with the cv bits; the five special names are left
// out of its text and build their own nodes around it. With neither cv bits nor ordinary names
// there is no Qualifier node at all.
const Node* Parser::ParseQualifiedType() {
  std::vector<std::string> vendor;
  while (Consume('U')) {
    const Node* name = ParseSourceName();
    if (!name) return nullptr;
    vendor.push_back(name->text);
  }
  const unsigned cv = ParseCvQualifiers();
  const Node* inner = ParseType();
  if (!inner) return nullptr;
  std::string plainVendor;
  for (const std::string& v : vendor) {
    if (v == "__vector" || v == "__handle" || v == "__trkref" || v == "__interior_ptr" || v == "__pin_ptr") continue;
    plainVendor += ' ';
    plainVendor += v;
  }
  const Node* result = inner;
  if (cv || !plainVendor.empty()) {
    Node* q = Make(NodeKind::Qualifier);
    q->a = inner;
    q->cv = cv;
    q->text = plainVendor;
    result = q;
  }
  // The type constructors among the vendor qualifiers wrap what follows them, innermost last.
  for (auto it = vendor.rbegin(); it != vendor.rend(); ++it) {
    // For U8__handleK1A the Qualifier node for const A exists by now and becomes the target of the
    // ^ pointer.
    if (*it == "__vector") {
      result = MakeSequence({MakeText("__attribute__((vector_size(?))) "), result});
    } else if (*it == "__handle" || *it == "__trkref") {
      Node* p = Make(NodeKind::Pointer);
      p->a = result;
      p->text = *it == "__handle" ? "^" : "%";
      result = p;
    } else if (*it == "__interior_ptr" || *it == "__pin_ptr") {
      result = MakeSequence({MakeText(*it == "__pin_ptr" ? "pin_ptr<" : "interior_ptr<"), result, MakeText(">")});
    }
  }
  return result;
}

const Node* Parser::ParseFunctionType() {
  if (!Consume('F')) return Fail();
  // An optional letter that is accepted but leaves no trace in the node.
  Consume('Y');
  const Node* ret = ParseType();
  if (!ret) return nullptr;
  Node* fn = Make(NodeKind::FunctionType);
  fn->a = ret;
  if (!ParseParameters(fn->list)) return nullptr;
  if (Consume('R')) {
    fn->number = 1;
  } else if (Consume('O')) {
    fn->number = 2;
  }
  if (!Consume('E')) return Fail();
  return fn;
}

const Node* Parser::ParseArrayType() {
  if (!Consume('A')) return Fail();
  Node* array = Make(NodeKind::Array);
  // A10_i has a number as dimension, A_i has none and leaves b null, and anything else is an
  // expression up to the underscore.
  if (IsDigit(Peek())) {
    long long dimension = 0;
    ParseNonNegative(dimension);
    array->b = MakeText(std::to_string(dimension));
  } else if (Peek() != '_') {
    array->b = ParseExpression();
    if (!array->b) return nullptr;
  }
  if (!Consume('_')) return Fail();
  array->a = ParseType();
  return array->a ? array : nullptr;
}

// "Dt"/"DT" decltype and "Dy"/"DY" typeof.
const Node* Parser::ParseDecltypeLike() {
  if (Consume("Dt") || Consume("DT")) {
    // The letter just consumed is still at pos_ - 1; it tells the form with double parentheses
    // from the single one.
    const bool parenthesized = text_[pos_ - 1] == 'T';
    const Node* e = ParseExpression();
    if (!e || !Consume('E')) return Fail();
    return parenthesized ? MakeSequence({MakeText("decltype(("), e, MakeText("))")})
                         : MakeSequence({MakeText("decltype("), e, MakeText(")")});
  }
  if (Consume("Dy")) {
    const Node* t = ParseType();
    if (!t) return nullptr;
    return MakeSequence({MakeText("typeof("), t, MakeText(")")});
  }
  if (Consume("DY")) {
    const Node* e = ParseExpression();
    if (!e || !Consume('E')) return Fail();
    return MakeSequence({MakeText("typeof("), e, MakeText(")")});
  }
  return Fail();
}

// Parses one type and records it after its parts, which were recorded by their own calls: PKc
// makes const char entry 0 and the pointer entry 1. Builtin letters, the short names Dn, DN and
// Da, and bare back references return early, because an entry for them would shift the numbering.
const Node* Parser::ParseType() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  const unsigned serialAtStart = listSerial_;
  const char c = Peek();
  if (const char* builtin = FindBuiltin(c)) {
    ++pos_;
    Node* n = Make(NodeKind::Builtin);
    n->text = builtin;
    n->code = c;
    return n;
  }
  const Node* result = nullptr;
  switch (c) {
    case 'u': {
      ++pos_;
      const Node* name = ParseSourceName();
      if (!name) return nullptr;
      // code stays 0, so the tests for letters such as v or d do not mistake a vendor type for a
      // standard one. Unlike the builtin letters, it gets a table entry.
      Node* n = Make(NodeKind::Builtin);
      n->text = name->text;
      result = n;
      break;
    }
    case 'r': case 'V': case 'K': case 'U': result = ParseQualifiedType(); break;
    case 'P': case 'R': case 'O': {
      ++pos_;
      const Node* pointee = ParseType();
      if (!pointee) return nullptr;
      Node* n = Make(NodeKind::Pointer);
      n->a = pointee;
      n->text = c == 'P' ? "*" : c == 'R' ? "&" : "&&";
      result = n;
      break;
    }
    case 'C': {
      ++pos_;
      const Node* inner = ParseType();
      if (!inner) return nullptr;
      Node* n = Make(NodeKind::Complex);
      n->a = inner;
      result = n;
      break;
    }
    case 'M': {
      ++pos_;
      const Node* cls = ParseType();
      const Node* member = cls ? ParseType() : nullptr;
      if (!member) return nullptr;
      Node* n = Make(NodeKind::MemberPointer);
      n->a = cls;
      n->b = member;
      result = n;
      break;
    }
    case 'F': result = ParseFunctionType(); break;
    case 'A': result = ParseArrayType(); break;
    case 'T': {
      const Node* param = ParseTemplateParam();
      if (!param) return nullptr;
      // Inside a conversion type the first attempt leaves a following argument list to the
      // operator itself; the retry gives it to the parameter.
      if (Peek() != 'I' || (conversionDepth_ > 0 && !retry_)) {
        // With cvT_IiE the first attempt ends the target type at T_ and IiE goes to the operator;
        // the retry reads T_ with IiE as the target type.
        result = param;
        break;
      }
      // The parameter alone becomes an entry before the template built on it, so T_IiE adds two:
      // T_ here and the whole type at the end.
      Record(param, serialAtStart);
      result = ParseTemplateArgs(param);
      break;
    }
    case 'S': {
      if (Peek(1) == 't') {
        result = ParseName();
        break;
      }
      const Node* sub = ParseSubstitution();
      if (!sub || Peek() != 'I') return sub;
      result = ParseTemplateArgs(sub);
      break;
    }
    case 'N': case 'Z': result = ParseName(); break;
    case 'D': {
      const char d = Peek(1);
      if (d == 'n' || d == 'N' || d == 'a') {
        pos_ += 2;
        Node* n = Make(NodeKind::Builtin);
        n->text = d == 'n' ? "std::nullptr_t" : d == 'N' ? "__nullptr" : "auto";
        return n;
      }
      if (d == 'p') {
        pos_ += 2;
        const Node* pattern = ParseType();
        if (!pattern) return nullptr;
        result = MakeSequence({pattern, MakeText("...")});
        break;
      }
      result = ParseDecltypeLike();
      break;
    }
    default:
      if (!IsDigit(c)) return Fail();
      result = ParseName();
      break;
  }
  if (!result) return nullptr;
  Record(result, serialAtStart);
  return result;
}

// No expressions at all give an empty Sequence and not null, so callers can tell an empty list
// from a failure. The terminator is consumed.
const Node* Parser::ParseExpressions(char terminator, const char* separator) {
  Node* n = Make(NodeKind::Sequence);
  while (!Consume(terminator)) {
    if (failed_ || AtEnd()) return Fail();
    const Node* e = ParseExpression();
    if (!e) return nullptr;
    if (!n->list.empty()) n->list.push_back(MakeText(separator));
    n->list.push_back(e);
  }
  return n;
}

// The value is the bit pattern in lower-case hexadecimal, so the upper-case E that closes the
// literal is not taken for a digit. The digit count picks the format: up to 8 are read as float,
// up to 16 as double, while an odd count or more than 16 fails. Without digits out is left
// untouched and the node is empty.
const Node* Parser::ParseFloatValue(std::string& out) {
  const std::size_t start = pos_;
  while ((Peek() >= '0' && Peek() <= '9') || (Peek() >= 'a' && Peek() <= 'f')) ++pos_;
  const std::size_t digits = pos_ - start;
  if (digits == 0) return MakeText("");
  if (digits % 2 != 0 || digits > 16) return Fail();
  std::uint64_t bits = 0;
  for (std::size_t i = start; i < pos_; ++i) {
    const char h = text_[i];
    bits = bits << 4 | static_cast<std::uint64_t>(IsDigit(h) ? h - '0' : h - 'a' + 10);
  }
  char buffer[64];
  if (digits <= 8) {
    float f;
    const std::uint32_t b32 = static_cast<std::uint32_t>(bits);
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&f, &b32, sizeof f);
    std::snprintf(buffer, sizeof buffer, "%.*g", 6, static_cast<double>(f));
  } else {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    std::snprintf(buffer, sizeof buffer, "%.*g", 15, d);
  }
  out = buffer;
  // 3f800000 is printed by %g as 1 and becomes 1.0, to be recognisable as floating. 1e+20 already
  // has an e, and inf and nan do not end in a digit.
  if (out.find_first_of(".e") == std::string::npos && IsDigit(out.back())) out += ".0";
  return MakeText(out);
}

const Node* Parser::ParseExprPrimary() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep() || !Consume('L')) return Fail();
  // The address or name of an entity is printed as it is, without the cast that other literals
  // get.
  if (Consume("_Z")) {
    const Node* encoding = ParseEncoding();
    if (!encoding || !Consume('E')) return Fail();
    return encoding;
  }
  if (Consume("DnE")) return MakeText("nullptr");
  if (Consume("DNE")) return MakeText("__nullptr");
  const Node* type = ParseType();
  if (!type) return nullptr;
  // Literals are shown with their type in front: Li5E gives (int)5 and Lin5E gives (int)-5.
  const Node* open = MakeSequence({MakeText("("), type, MakeText(")")});
  const Node* floating = type->kind == NodeKind::Complex ? type->a : type;
  // The test of code is needed because strchr finds the terminating NUL as well, and a vendor type
  // has code 0.
  const bool isFloat = floating->kind == NodeKind::Builtin && std::strchr("def", floating->code) && floating->code;
  if (isFloat) {
    std::string real;
    const Node* value = ParseFloatValue(real);
    if (!value) return nullptr;
    if (type->kind == NodeKind::Complex) {
      std::string imaginary;
      if (!Consume('_')) return Fail();
      const Node* imag = ParseFloatValue(imaginary);
      if (!imag || !Consume('E')) return Fail();
      return MakeSequence({open, MakeText("(" + real + "+" + imaginary + "i)")});
    }
    if (!Consume('E')) return Fail();
    if (real.empty()) return MakeSequence({open, MakeText("\"...\"")});
    return MakeSequence({open, value});
  }
  const bool negative = Consume('n');
  const std::size_t start = pos_;
  while (IsDigit(Peek())) ++pos_;
  const std::string digits(text_.substr(start, pos_ - start));
  if (!Consume('E')) return Fail();
  // A literal without a value, such as a string, is shown as "..."; a minus sign without digits is
  // an error.
  if (digits.empty()) {
    if (negative) return Fail();
    return MakeSequence({open, MakeText("\"...\"")});
  }
  return MakeSequence({open, MakeText((negative ? "-" : "") + digits)});
}

// fp_ is param#1 and fp0_ is param#2. The fL form adds how far out the function lies: fL0p_ prints
// param#1[up 1 level] and fL1p_ prints param#1[up 2 levels]. level stays -1 for fp, which selects
// the short form.
const Node* Parser::ParseFunctionParam() {
  long long level = -1;
  if (Consume("fL")) {
    if (!ParseNonNegative(level) || !Consume('p')) return Fail();
  } else if (!Consume("fp")) {
    return Fail();
  }
  const unsigned cv = ParseCvQualifiers();
  long long k = 0;
  const bool numbered = ParseNonNegative(k);
  if (!Consume('_')) return Fail();
  const long long index = numbered ? k + 2 : 1;
  if (level < 0) return MakeText(QualifierText(cv, true) + "param#" + std::to_string(index));
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%lld[up %lld level%s]", index, level + 1, level + 1 > 1 ? "s" : "");
  return MakeText(std::string("param#") + buffer);
}

// "sr" scope-qualified names: the parts joined by "::".
const Node* Parser::ParseUnresolvedName() {
  if (!Consume("sr")) return Fail();
  Node* n = Make(NodeKind::Sequence);
  auto add = [&](const Node* part) {
    if (!n->list.empty()) n->list.push_back(MakeText("::"));
    n->list.push_back(part);
  };
  auto simpleId = [&]() -> const Node* {
    const Node* name = ParseSourceName();
    if (!name || Peek() != 'I') return name;
    return ParseTemplateArgs(name);
  };
  // "srN" type levels "E", or levels "E", or a type alone; then the last name.
  const bool typeWithLevels = Consume('N');
  const bool levelsOnly = !typeWithLevels && IsDigit(Peek());
  if (!levelsOnly) {
    const Node* type = ParseType();
    if (!type) return nullptr;
    add(type);
  }
  if (typeWithLevels || levelsOnly) {
    // At least one level is required, and a digit announces another. sr3foo3barE3baz gives
    // foo::bar::baz, while srT_4type has neither levels nor E.
    do {
      const Node* level = simpleId();
      if (!level) return nullptr;
      add(level);
    } while (IsDigit(Peek()));
    if (!Consume('E')) return Fail();
  }
  const Node* base = simpleId();
  if (!base) return nullptr;
  add(base);
  return n;
}

// Reads placement arguments up to an underscore, the type, and then either pi with initialisers or
// a plain E. Empty placement prints no parentheses, but an empty initialiser list prints ().
const Node* Parser::ParseNewExpression(const char* spelling) {
  Node* n = Make(NodeKind::Sequence);
  n->list.push_back(MakeText(spelling));
  const Node* placement = ParseExpressions('_', ", ");
  if (!placement) return nullptr;
  if (!placement->list.empty()) n->list.insert(n->list.end(), {MakeText("("), placement, MakeText(") ")});
  const Node* type = ParseType();
  if (!type) return nullptr;
  n->list.push_back(type);
  // The E that ends the initialisers also ends the whole expression, so no second one is expected.
  if (Consume("pi")) {
    const Node* init = ParseExpressions('E', ", ");
    if (!init) return nullptr;
    n->list.insert(n->list.end(), {MakeText("("), init, MakeText(")")});
    return n;
  }
  if (!Consume('E')) return Fail();
  return n;
}

// The digit after v counts the operands. It drives the loops for the builtin and clisubscript
// names; the other names read what their own form requires, whatever the digit says.
const Node* Parser::ParseVendorExpression() {
  if (!Consume('v') || !IsDigit(Peek())) return Fail();
  const int operands = Peek() - '0';
  ++pos_;
  const Node* nameNode = ParseSourceName();
  if (!nameNode) return nullptr;
  // Stays valid while operands add more nodes, because appending to the arena's deque does not
  // move existing ones.
  const std::string& name = nameNode->text;
  auto wrapped = [&](const char* open, bool typeOperand) -> const Node* {
    const Node* operand = typeOperand ? ParseType() : ParseExpression();
    if (!operand) return nullptr;
    return MakeSequence({MakeText(open), operand, MakeText(")")});
  };
  // For alignof, __uuidof and typeid, the name with an extra e at the end takes an expression and
  // the one without takes a type.
  if (name == "alignofe") return wrapped("__alignof__(", false);
  if (name == "alignof") return wrapped("__alignof__(", true);
  if (name == "__uuidofe") return wrapped("__uuidof(", false);
  if (name == "__uuidof") return wrapped("__uuidof(", true);
  if (name == "typeide") return wrapped("typeid(", false);
  if (name == "typeid") return wrapped("typeid(", true);
  if (name == "__real__") return wrapped("__real(", false);
  if (name == "__imag__") return wrapped("__imag(", false);
  if (name == "min" || name == "max") {
    const Node* left = ParseExpression();
    const Node* right = left ? ParseExpression() : nullptr;
    if (!right) return nullptr;
    return MakeSequence({MakeText("("), left, MakeText(name == "min" ? "<?" : ">?"), right, MakeText(")")});
  }
  if (name == "clihandle") {
    const Node* operand = ParseExpression();
    if (!operand) return nullptr;
    return MakeSequence({MakeText("(%"), operand, MakeText(")")});
  }
  // builtin plus two more characters, which are copied: builtin12 prints builtin-operation-12( and
  // its operands.
  if (name.size() == 9 && name.compare(0, 7, "builtin") == 0) {
    Node* n = Make(NodeKind::Sequence);
    n->list.push_back(MakeText("builtin-operation-" + name.substr(7) + "("));
    for (int i = 0; i < operands; ++i) {
      if (i) n->list.push_back(MakeText(", "));
      // TO, with the letter O, marks a type operand. It cannot be confused with a template
      // parameter, where a digit or an underscore follows the T.
      const Node* arg = Consume("TO") ? ParseType() : ParseExpression();
      if (!arg) return nullptr;
      n->list.push_back(arg);
    }
    n->list.push_back(MakeText(")"));
    return n;
  }
  if (name == "clisubscript") {
    if (operands < 1) return Fail();
    Node* n = Make(NodeKind::Sequence);
    for (int i = 0; i < operands; ++i) {
      // Operand 0 is the object and the rest are subscripts: three operands print a[b, c], a
      // single one prints a[].
      if (i == 1) n->list.push_back(MakeText("["));
      if (i > 1) n->list.push_back(MakeText(", "));
      const Node* arg = ParseExpression();
      if (!arg) return nullptr;
      n->list.push_back(arg);
    }
    n->list.push_back(MakeText(operands > 1 ? "]" : "[]"));
    return n;
  }
  return Fail();
}

// Forms with a syntax of their own are recognised first; what is left must be a two-letter code
// from the operator table, whose role decides which operands are read. Unary, binary and
// conditional results carry their own parentheses, so nested expressions keep their grouping
// without any precedence rules.
const Node* Parser::ParseExpression() {
  DepthGuard guard(*this);
  if (failed_ || guard.TooDeep()) return Fail();
  const char c0 = Peek();
  const char c1 = Peek(1);
  if (c0 == 'L') return ParseExprPrimary();
  if (c0 == 'T') return ParseTemplateParam();
  if (c0 == 'f' && (c1 == 'p' || c1 == 'L')) return ParseFunctionParam();
  if (IsDigit(c0)) {
    const Node* name = ParseSourceName();
    if (!name || Peek() != 'I') return name;
    return ParseTemplateArgs(name);
  }
  if (c0 == 'v' && IsDigit(c1)) return ParseVendorExpression();
  if (c0 == 'g' && c1 == 's') {
    pos_ += 2;
    const Node* e = ParseExpression();
    if (!e) return nullptr;
    return MakeSequence({MakeText("::"), e});
  }
  if (c0 == 's') {
    if (c1 == 'r') return ParseUnresolvedName();
    if (c1 == 'Z') {
      pos_ += 2;
      const Node* param = Peek() == 'T' ? ParseTemplateParam() : ParseFunctionParam();
      if (!param) return nullptr;
      return MakeSequence({MakeText("sizeof...("), param, MakeText(")")});
    }
    if (c1 == 'p') {
      pos_ += 2;
      const Node* e = ParseExpression();
      if (!e) return nullptr;
      return MakeSequence({e, MakeText("...")});
    }
  }
  // cv, type and expression print (T)e; with an underscore after the type a list up to E follows,
  // printed T(a, b), which may be empty. conversionDepth_ is not raised, as it concerns operator
  // names.
  if (c0 == 'c' && c1 == 'v') {
    pos_ += 2;
    const Node* type = ParseType();
    if (!type) return nullptr;
    if (Consume('_')) {
      const Node* list = ParseExpressions('E', ", ");
      if (!list) return nullptr;
      return MakeSequence({type, MakeText("("), list, MakeText(")")});
    }
    const Node* e = ParseExpression();
    if (!e) return nullptr;
    return MakeSequence({MakeText("("), type, MakeText(")"), e});
  }
  const OperatorInfo* op = FindOperator(c0, c1);
  if (!op) return Fail();
  pos_ += 2;
  switch (op->role) {
    case OperatorRole::Unary: {
      const Node* e = ParseExpression();
      if (!e) return nullptr;
      return MakeSequence({MakeText(std::string("(") + op->spelling), e, MakeText(")")});
    }
    case OperatorRole::Binary: {
      const Node* left = ParseExpression();
      const Node* right = left ? ParseExpression() : nullptr;
      if (!right) return nullptr;
      return MakeSequence({MakeText("("), left, MakeText(op->spelling), right, MakeText(")")});
    }
    case OperatorRole::Increment: {
      // An underscore after the code marks the prefix form; without it the operator is printed
      // behind the operand.
      const bool prefix = Consume('_');
      const Node* e = ParseExpression();
      if (!e) return nullptr;
      if (prefix) return MakeSequence({MakeText(std::string("(") + op->spelling), e, MakeText(")")});
      return MakeSequence({MakeText("("), e, MakeText(std::string(op->spelling) + ")")});
    }
    case OperatorRole::Call: {
      const Node* callee = ParseExpression();
      const Node* args = callee ? ParseExpressions('E', ", ") : nullptr;
      if (!args) return nullptr;
      return MakeSequence({callee, MakeText("("), args, MakeText(")")});
    }
    case OperatorRole::Index: {
      const Node* left = ParseExpression();
      const Node* right = left ? ParseExpression() : nullptr;
      if (!right) return nullptr;
      return MakeSequence({left, MakeText("["), right, MakeText("]")});
    }
    case OperatorRole::Conditional: {
      const Node* a = ParseExpression();
      const Node* b = a ? ParseExpression() : nullptr;
      const Node* c = b ? ParseExpression() : nullptr;
      if (!c) return nullptr;
      return MakeSequence({MakeText("("), a, MakeText("?"), b, MakeText(":"), c, MakeText(")")});
    }
    case OperatorRole::New: return ParseNewExpression(op->spelling);
    case OperatorRole::NamedCast: {
      const Node* type = ParseType();
      const Node* e = type ? ParseExpression() : nullptr;
      if (!e) return nullptr;
      return MakeSequence({MakeText(std::string("(") + op->spelling + "<"), type, MakeText(">("), e, MakeText("))")});
    }
    case OperatorRole::TypeOperand:
    case OperatorRole::ExprOperand: {
      const Node* operand = op->role == OperatorRole::TypeOperand ? ParseType() : ParseExpression();
      if (!operand) return nullptr;
      // Just the closing parenthesis is added, so the spelling in the table has to bring the
      // opening one.
      return MakeSequence({MakeText(op->spelling), operand, MakeText(")")});
    }
    case OperatorRole::Throw: {
      // A spelling that ends after the five letters of throw has no operand; a longer one is
      // followed by an expression.
      if (op->spelling[5] == '\0') return MakeText("(throw)");
      const Node* e = ParseExpression();
      if (!e) return nullptr;
      return MakeSequence({MakeText("(throw "), e, MakeText(")")});
    }
  }
  return Fail();
}

}  // namespace demangle
