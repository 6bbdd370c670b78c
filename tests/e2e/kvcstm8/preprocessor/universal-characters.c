// Universal character names in identifiers (C99): a letter of another script may stand anywhere,
// an Arabic-Indic digit anywhere but first; the multiplication sign and characters the 1999
// table does not list (CJK Extension A) are refused; lower- and upper-case hexadecimal digits
// name the same identifier.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DINVALID %s > %t.invalid 2>&1
// RUN: FileCheck --check-prefix=INVALID --input-file=%t.invalid --implicit-check-not=Error[ %s

int \u00C0b = 1;
int *same = &\u00c0b;
int x\u0660 = 2;
int \u03A9\u0431\u05D0 = 3;
// CHECK: Errors: none

#ifdef INVALID
int y\u00D7;
int \u0660z;
int w\u3400;
int q\u00C;
#endif
// INVALID: universal-characters.c",17  Error[Pe968]: this universal character is not allowed in an identifier
// INVALID: universal-characters.c",18  Error[Pe1037]: this universal character cannot begin an identifier
// INVALID: universal-characters.c",19  Error[Pe968]: this universal character is not allowed in an identifier
// INVALID: universal-characters.c",20  Error[Pe965]: incorrectly formed universal character name
