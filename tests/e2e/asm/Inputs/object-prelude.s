; The first of two files read as one text: a name the second file's module tests.
WIDE    EQU     1
