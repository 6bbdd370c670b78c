// What the demangler prints for valid names and which names it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compiler_core/util/demangle/Demangle.h"

namespace {

// One expectation: the whole printed text must match, so spacing and instance numbers count as
// well.
struct Case {
  const char* mangled;
  const char* text;
};

// Turns either outcome into one string, so valid and refused names can be checked by the same
// comparison. The text is copied before it is freed. A failure that forgot to set the status would
// show as "status 99".
std::string DemangleOrStatus(const char* mangled) {
  int status = 99;
  char* text = Demangle(mangled, nullptr, nullptr, &status);
  if (!text) return "status " + std::to_string(status);
  std::string result = text;
  std::free(text);
  EXPECT_EQ(status, DemangleSuccess) << mangled;
  return result;
}

// Two rules explain most of the less obvious texts. Substitutions count from S_, then S0_: in
// "_Z1fI1AIiEcEvS0_T_" S_ is f and S0_ is the bare template A, so the parameters print as A and,
// through T_, A<int>. Instance numbers start at 1 when no number is given, and a number n means n
// + 2: "_0" is instance 2, "__12_" is instance 14, "Ut_" is instance 1 and "Ut3_" is instance 5.
const Case kValidNames[] = {
    // nested names, constructors and destructors with their variants
    {"_ZN3FooC2Ev", "Foo::Foo() [subobject]"},
    {"_ZN3FooC1Ev", "Foo::Foo()"},
    {"_ZN3FooD0Ev", "Foo::~Foo() [deleting]"},
    {"_ZN3FooD7Ev", "Foo::!Foo()"},
    {"_ZN1A1B1CC3Ev", "A::B::C::C() [allocating]"},
    {"_ZN1A1BIiEC9Ev", "A::B<int>::B() [internal]"},
    {"_ZN1A1xE", "A::x"},
    {"_ZN12_GLOBAL__N_13barEv", "<unnamed>::bar()"},
    {"_ZN17_INTERNAL_abc_cpp3barEv", "[local to _abc_cpp]::bar()"},
    // special names
    {"_ZTI3Foo", "Typeinfo for Foo"},
    {"_ZTS3Foo", "Typeinfo name for Foo"},
    {"_ZTT3Foo", "Virtual table table for Foo"},
    {"_ZTV3Foo", "Virtual function table for Foo"},
    {"_ZGVZ3foovE1x", "Initialization guard variable for foo()::x"},
    {"_ZThn8_N3Foo1fEv", "Thunk for (offset -8) Foo::f()"},
    {"_ZTv0_n24_N3Foo1fEv", "Thunk for (offset 0, virtual offset -24) Foo::f()"},
    {"_ZTch0_h8_N3Foo1fEv", "Covariant thunk for (offset 0) (offset 8) Foo::f()"},
    // templates: the return type of a function template is not printed
    {"_Z1fIiEvT_", "f<int>(int)"},
    {"_Z3maxIiET_S0_S0_", "max<int>(int, int)"},
    {"_ZN2ns1AIiE1fIcEEvT_", "ns::A<int>::f<char>(char)"},
    {"_Z1fI1AIiEEvT_", "f<A<int>>(A<int>)"},
    {"_ZN1AIiE1fIT_EEvv", "A<int>::f<int>()"},
    {"_Z1fIJEEvv", "f<>()"},
    {"_Z1fILi5ELin5ELb1EEvv", "f<(int)5, (int)-5, (bool)1>()"},
    {"_Z1fIXplLi1ELi2EEEvv", "f<((int)1+(int)2)>()"},
    {"_Z1fIL_Z1gvEEvv", "f<g()>()"},
    {"_Z1fILDnELDNEEvv", "f<nullptr, __nullptr>()"},
    {"_Z1fILeEEvv", "f<(long double)\"...\">()"},
    // substitutions and the standard abbreviations
    {"_ZN3FooplERKS_", "Foo::operator +(Foo const &)"},
    {"_ZN3FooC1ERKS_", "Foo::Foo(Foo const &)"},
    {"_Z1fI1AIiEcEvS0_T_", "f<A<int>, char>(A, A<int>)"},
    {"_ZNSt6vectorIiSaIiEE9push_backERKi", "std::vector<int, std::allocator<int>>::push_back(int const &)"},
    {"_Z1fRKSs", "f(std::basic_string<char, std::char_traits<char>, std::allocator<char>> const &)"},
    {"_ZNSsC1Ev", "std::basic_string<char, std::char_traits<char>, std::allocator<char>>::basic_string()"},
    {"_ZNSoD1Ev", "std::basic_ostream<char, std::char_traits<char>>::~basic_ostream()"},
    // operators
    {"_ZN3FooixEi", "Foo::operator [](int)"},
    {"_ZN3FooclEv", "Foo::operator ()()"},
    {"_ZN3FooaSERKS_", "Foo::operator =(Foo const &)"},
    {"_Znwm", "operator new (unsigned long)"},
    {"_ZdaPv", "operator delete[] (void *)"},
    {"_ZN3FoocvPKcEv", "Foo::operator char const *()"},
    {"_ZN1AcvT_IiEEv", "A::operator int<int>()"},
    // declarators: function pointers, arrays, members
    {"_Z1fPFviE", "f(void (*)(int))"},
    {"_Z1fPPFviE", "f(void (**)(int))"},
    {"_Z1fKPFviE", "f(void (*const )(int))"},
    {"_Z1fPFPFviEvE", "f(void (*(*)())(int))"},
    {"_Z1fA10_i", "f(int [10])"},
    {"_Z1fPA10_i", "f(int (*)[10])"},
    {"_Z1fRA2_i", "f(int (&)[2])"},
    {"_Z1fPKA3_i", "f(int const (*)[3])"},
    {"_Z1fA2_PFviE", "f(void (*[2])(int))"},
    {"_Z1fM3Fooi", "f(int Foo::*)"},
    {"_Z1fM3FooFviE", "f(void (Foo::*)(int))"},
    {"_Z1fM3FooKFviE", "f(void (Foo::*)(int) const)"},
    // qualifiers and references
    {"_Z1fPKc", "f(char const *)"},
    {"_Z1fKPi", "f(int *const )"},
    {"_Z1fPKPVi", "f(int volatile *const *)"},
    {"_Z1fPPi", "f(int **)"},
    {"_Z1fOi", "f(int &&)"},
    {"_Z1frVKi", "f(int const volatile restrict)"},
    {"_ZNK3Foo3barEv", "Foo::bar() const"},
    {"_ZNVK3Foo3barEv", "Foo::bar() const volatile"},
    {"_Z1fU3fooKi", "f(int const foo)"},
    {"_Z1fU8__handle3Foo", "f(Foo ^)"},
    {"_Z1fU9__pin_ptri", "f(pin_ptr<int>)"},
    {"_Z1fIU8__vectoriEvv", "f<__attribute__((vector_size(?))) int>()"},
    // other types
    {"_Z1fzz", "f(..., ...)"},
    {"_Z1fDnDNDa", "f(std::nullptr_t, __nullptr, auto)"},
    {"_Z1fCf", "f(_Complex float)"},
    {"_Z1fu6__bf16", "f(__bf16)"},
    {"_Z1fIJicEEvDpT_", "f<int, char>(int, char...)"},
    {"i", "int"},
    {"PKc", "char const *"},
    {"3Foo", "Foo"},
    // local names, lambdas, unnamed types, vendor extensions
    {"_ZZ3foovE1x", "foo()::x"},
    {"_ZZ3foovE1x_0", "foo()::x (instance 2)"},
    {"_ZZ3foovE1x__12_", "foo()::x (instance 14)"},
    {"_ZZ3foovEs", "foo()::string"},
    {"_ZZ1fiEd0_1x", "f(int)::[default argument 2 (from end)]::x"},
    {"_ZZ1fvENKUliE0_clEi", "f()::[lambda(int) (instance 2)]::operator ()(int) const"},
    {"_ZN1AUt_E", "A::[unnamed type (instance 1)]"},
    {"_ZN1AUt3_E", "A::[unnamed type (instance 5)]"},
    {"_ZB3foo3barv", "[static from foo] bar()"},
    {"_Z3fooQ3barv", "foo [overriding bar] ()"},
    // floating and complex literals
    {"_Z1fILf3f800000EEvv", "f<(float)1.0>()"},
    {"_Z1fILd400921fb54442d18EEvv", "f<(double)3.14159265358979>()"},
    {"_Z1fILCf3f800000_40000000EEvv", "f<(_Complex float)(1.0+2.0i)>()"},
};

TEST(Demangle, PrintsValidNames) {
  // EXPECT rather than ASSERT, so one wrong entry does not hide those after it.
  for (const Case& c : kValidNames) EXPECT_EQ(DemangleOrStatus(c.mangled), c.text) << c.mangled;
}

// Parameters are numbered like instances: fp_ is param#1, fp0_ would be param#2, and fL1p2_ is
// param#4, two levels up. The v before most expressions is the return type, which is not printed.
// In "_Z1fIiEDTplfp_fp0_ET_S1_" the expression is itself the return type and vanishes, yet it
// still takes a place in the substitution table: S_ is f, S0_ the decltype, S1_ the T_, hence two
// int parameters. An underscore after pp selects the prefix form, and one after cv a list of
// operands instead of a single one.
const Case kExpressions[] = {
    {"_Z1gIiEvDTcl1ffp_EE", "g<int>(decltype((f(param#1))))"},
    {"_Z1fIiEDTplfp_fp0_ET_S1_", "f<int>(int, int)"},
    {"_Z1fIiEvDTsZT_E", "f<int>(decltype((sizeof...(int))))"},
    {"_Z1fIiEvDTstT_E", "f<int>(decltype((sizeof(int))))"},
    {"_Z1fIiEvDtaz1xE", "f<int>(decltype(alignof(x)))"},
    {"_Z1fIiEvDTnw_T_piLi1EEE", "f<int>(decltype((new int((int)1))))"},
    {"_Z1fIiEvDTgsnw_T_EE", "f<int>(decltype((::new int)))"},
    {"_Z1fIiEvDTscT_fp_E", "f<int>(decltype(((static_cast<int>(param#1)))))"},
    {"_Z1fIiEvDTppfp_E", "f<int>(decltype(((param#1++))))"},
    {"_Z1fIiEvDTpp_fp_E", "f<int>(decltype(((++param#1))))"},
    {"_Z1fIiEvDTqufp_fp_fp_E", "f<int>(decltype(((param#1?param#1:param#1))))"},
    {"_Z1fIiEvDTixfp_Li0EE", "f<int>(decltype((param#1[(int)0])))"},
    {"_Z1fIiEvDTtwfp_E", "f<int>(decltype(((throw param#1))))"},
    {"_Z1fIiEvDTtrE", "f<int>(decltype(((throw))))"},
    {"_Z1fIiEvDTcvT_fp_E", "f<int>(decltype(((int)param#1)))"},
    {"_Z1fIiEvDTcvT__fp_fp_EE", "f<int>(decltype((int(param#1, param#1))))"},
    {"_Z1fIiEvDTptfp_1xE", "f<int>(decltype(((param#1->x))))"},
    {"_Z1fIiEvDTsrNT_1yE1xE", "f<int>(decltype((int::y::x)))"},
    {"_Z1fIiEvDTfpK_E", "f<int>(decltype((const param#1)))"},
    {"_Z1fIiEvDTfL0p_E", "f<int>(decltype((param#1[up 1 level])))"},
    {"_Z1fIiEvDTfL1p2_E", "f<int>(decltype((param#4[up 2 levels])))"},
    {"_Z1fIiEvDTv23minfp_fp_E", "f<int>(decltype(((param#1<?param#1))))"},
    {"_Z1fIiEvDTv17alignofT_E", "f<int>(decltype((__alignof__(int))))"},
    {"_Z1fIiEvDTv29builtin01fp_TOT_E", "f<int>(decltype((builtin-operation-01(param#1, int))))"},
    {"_Z1fIiEvDTv312clisubscriptfp_Li1ELi2EE", "f<int>(decltype((param#1[(int)1, (int)2])))"},
};

TEST(Demangle, PrintsExpressions) {
  for (const Case& c : kExpressions) EXPECT_EQ(DemangleOrStatus(c.mangled), c.text) << c.mangled;
}

TEST(Demangle, RefusesWhatTheGrammarDoesNotAllow) {
  // The entries fail for different reasons. "_Z9fv" promises nine characters and has two; "_Z1fS_"
  // refers to an empty table, because a plain function name is not entered; "_Z1fPFvE" has a
  // return type but no parameter list. Others are known to the Itanium C++ ABI, such as n for
  // __int128, but are expected to be refused here. A missing "_Z" is no reason by itself: "i" and
  // "PKc" are accepted above as bare types.
  const char* const invalid[] = {
      "_Zx", "_Z", "", "_Z1fv ", "_Z1fvE",  // junk, nothing, characters left over
      "_Z1fn", "_Z1fo", "_Z1fg", "_Z1fDi", "_Z1fDc",  // builtins and D types not accepted
      "_ZTC3Foo0_3Bar", "_ZTW3Foo", "_ZGR3Foo",        // special names not accepted
      "_Z3a.bv", "_Z3a-bv", "_Z0v", "_Z9fv",           // source names
      "_Z1fT_", "_ZTI1AIT_E",                          // template parameter without captured list
      "_Z1fS_", "_Z1fS0_", "_Z1fSz",                   // substitution beyond the table
      "_ZN3FooC4Ev", "_ZN3FooD3Ev", "_ZC1v",          // constructor variants, ctor without class
      "_Z1fILf3f80000EEvv", "_Z1fILd3ff00000000000000EEvv",  // 7 and 18 hex digits
      "_ZN1A1BIiEIcEEv", "_Z1fPFvE", "_Z1fIEvv",        // malformed lists
  };
  for (const char* name : invalid) {
    // The number is spelled out, so a changed value of DemangleInvalidName is noticed here.
    EXPECT_EQ(DemangleOrStatus(name), "status -2") << name;
    // The string form has no status; a refused name comes back unchanged, the empty one included.
    EXPECT_EQ(DemangleToString(name), name);
  }
}

// The first attempt gives an argument list after a template parameter of a conversion type
// to the operator; only when that fails is the list given to the parameter.
TEST(Demangle, RetriesConversionTypeArguments) {
  // First <int> goes to the operator, which leaves the list <char> with no place, so the attempt
  // fails. On the second attempt T_ takes <int> and the operator <char>; T_ then stands for the
  // operator's first argument, which gives "char<int>" followed by "<char>". With a single list,
  // as in "_ZN1AcvT_IiEEv", the first attempt succeeds.
  EXPECT_EQ(DemangleOrStatus("_ZN1AcvT_IiEIcEEv"), "A::operator char<int><char>()");
}

TEST(Demangle, StringFormsAndPrefixes) {
  EXPECT_EQ(DemangleToString("_Z1fv"), "f()");
  EXPECT_EQ(DemangleToString("_Zx"), "_Zx");
  EXPECT_EQ(DemangleAndStrip("_ZTI3Foo"), "Foo");
  EXPECT_EQ(DemangleAndStrip("_ZTV3Foo"), "Foo");
  // Only the typeinfo and virtual table prefixes are stripped; the typeinfo name keeps its own.
  EXPECT_EQ(DemangleAndStrip("_ZTS3Foo"), "Typeinfo name for Foo");
  // One prefix is removed, not a chain of them.
  EXPECT_EQ(StripSpecialPrefix("Typeinfo for Virtual function table for X"), "Virtual function table for X");
  EXPECT_EQ(DemangleWithPrefix("__imp_", "__imp__Z1fv"), "f()");
  // A name without the prefix is returned as it is, even though it could be demangled by itself.
  EXPECT_EQ(DemangleWithPrefix("__imp_", "_Z1fv"), "_Z1fv");
  EXPECT_EQ(DemangleWithPrefixAndStrip("?", "?_ZTI3Foo"), "Foo");
  EXPECT_TRUE(HasMangledSuffix("__imp_", "__imp__Z1fv"));
  EXPECT_FALSE(HasMangledSuffix("__imp_", "__imp_f"));
  EXPECT_FALSE(HasMangledSuffix("__imp_", "_Z1fv"));
  // Just the start of the rest is looked at. The empty prefix fits every name, and "_Z" is enough
  // here although Demangle refuses it.
  EXPECT_TRUE(HasMangledSuffix("", "_Z"));
}

TEST(Demangle, SimplifiesStandardNamesOnlyWhenSwitchedOn) {
  // The call returns the previous setting, so this also checks that the switch starts off. The
  // setting outlives the call and affects later DemangleToString results, so it has to be switched
  // off again below.
  ASSERT_FALSE(SetSimplifyStdNames(true));
  EXPECT_EQ(DemangleToString("_Z1fRKSs"), "f(std::string const &)");
  EXPECT_EQ(DemangleToString("_Z1fRSoRSi"), "f(std::ostream &, std::istream &)");
  // Demangle itself never rewrites.
  char* raw = Demangle("_Z1fRSo", nullptr, nullptr, nullptr);
  // The switch is still on at this point, so the long form shows that only the string functions
  // apply it.
  EXPECT_STREQ(raw, "f(std::basic_ostream<char, std::char_traits<char>> &)");
  std::free(raw);
  EXPECT_TRUE(SetSimplifyStdNames(false));
  EXPECT_EQ(DemangleToString("_Z1fRSo"), "f(std::basic_ostream<char, std::char_traits<char>> &)");

  // Names are replaced inside other template arguments too. Of the three closing brackets two
  // belong to the replaced name, and the last one stays to close the vector.
  EXPECT_EQ(SimplifyStdNames("std::vector<std::basic_ios<char, std::char_traits<char>>, "
                             "std::basic_fstream<char, std::char_traits<char>>>"),
            "std::vector<std::ios, std::fstream>");
  // Only the char form with its usual traits has a short name; other arguments leave the text
  // unchanged.
  EXPECT_EQ(SimplifyStdNames("std::basic_ios<wchar_t, x>"), "std::basic_ios<wchar_t, x>");
  EXPECT_EQ(SimplifyStdNames("plain"), "plain");
}

}  // namespace
