; The test bench's program around the library: after this file a REQUIRE of every routine of
; the library, which brings the virtual registers along.
        MODULE  ?bench
        SECTION .bench.text:CODE:NOROOT(0)
