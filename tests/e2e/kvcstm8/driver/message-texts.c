// Messages in their own words and with the fill-ins their texts name: a typedef repeated with
// a type that only resembles the first (an erroneous one) is 983, a routine declared inside a
// block breaks MISRA C 1998 rule 68, a GNU attribute a routine can take only when it is inline
// says so (1871), and a cleanup routine whose parameter takes the variable's address only by a
// suspect conversion is warned about (1630).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac1998=68 %s > %t.misra 2>&1
// RUN: FileCheck --check-prefixes=PLAIN,MISRA --input-file=%t.misra --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG -e --enable_gnu_compatibility --no_wrap_diagnostics -DGNU %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefixes=PLAIN,GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef missing_t broken_t;
// PLAIN: message-texts.c",[[# @LINE - 1]]  Error[Pe020]: identifier "missing_t" is undefined
typedef int broken_t;
// PLAIN: message-texts.c",[[# @LINE - 1]]  Warning[Pe983]: typedef name has already been declared (with similar type){{$}}

void outer(void) {
  void inner(void);
// MISRA: message-texts.c",[[# @LINE - 1]]  Error[Pm063]: functions shall always be declared at file scope (MISRA C 1998 rule 68)
  inner();
}

#ifdef GNU
void helper(void) __attribute__((artificial));
// GNU: message-texts.c",[[# @LINE - 1]]  Warning[Pe1871]: attribute "artificial" requires a inline function
void release(const long *p);
void clean_up(void) {
  int x __attribute__((cleanup(release))) = 0;
// GNU: message-texts.c",[[# @LINE - 1]]  Warning[Pe1630]: call of cleanup routine requires suspect conversion
  (void)x;
}
#endif
