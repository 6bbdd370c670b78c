; The virtual registers ?b0-?b15 with their 16-, 24- and 32-bit names in page 0, where S:
; addressing reaches them (big-endian: ?w0 is ?b0 and ?b1, ?e0 is ?b1 to ?b3, ?l0 is ?b0 to
; ?b3). The library's member that every program referring to one of them takes in.
        MODULE  ?vregs
        SECTION VREGS:DATA:NOROOT(0)
        PUBLIC  ?w0, ?w1, ?w2, ?w3, ?w4, ?w5, ?w6, ?w7
        PUBLIC  ?e0, ?e1, ?e2, ?e3, ?l0, ?l1, ?l2, ?l3
        PUBLIC  ?b0, ?b1, ?b2, ?b3, ?b4, ?b5, ?b6, ?b7
        PUBLIC  ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
?l0:
?w0:
?b0:    DS8     1
?e0:
?b1:    DS8     1
?w1:
?b2:    DS8     1
?b3:    DS8     1
?l1:
?w2:
?b4:    DS8     1
?e1:
?b5:    DS8     1
?w3:
?b6:    DS8     1
?b7:    DS8     1
?l2:
?w4:
?b8:    DS8     1
?e2:
?b9:    DS8     1
?w5:
?b10:   DS8     1
?b11:   DS8     1
?l3:
?w6:
?b12:   DS8     1
?e3:
?b13:   DS8     1
?w7:
?b14:   DS8     1
?b15:   DS8     1
