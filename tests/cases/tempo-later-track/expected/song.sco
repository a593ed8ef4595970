; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; tempo
t 0 120.0000 4.00 120.0000 4.00 100.0000 
;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f100 0 2048 10 1

i01    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 
; t 2.00 90.0001  ; tempo
i01    2.00000   1.0000  1174.65907  25300 ;  D3 ch01 

; noteoff =     2   noteon  =     2   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     5   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
