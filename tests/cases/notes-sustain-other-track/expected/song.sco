; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; sustain control 127
; tempo
t 0 120.0000 
;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = midinote
i01    0.00000   2.0000  84 ;  C3 ch01 
i01    1.00000   1.0000  86 ;  D3 ch01 
i01    3.00000   0.5000  88 ;  E3 ch01 
i01    3.50000   1.5000  89 ;  F3 ch01 
; bar 1
i01    4.00000   1.0000  93 ;  A3 ch01 
i01    5.00000   1.0000  95 ;  B3 ch01 
i01    6.00000   2.0000  96 ;  C4 ch01 
i01    2.00000   7.0000  91 ;  G3 ch02 

; noteoff =     8   noteon  =     8   polyaft =     0
; control =     1   program =     0   chnpres =     0
; pchbend =     0   systems =     3   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
