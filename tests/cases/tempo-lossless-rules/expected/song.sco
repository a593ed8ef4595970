; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; midifiles with format 0 often have no TIME event
; so bar comments are set to the worlds default of 4/4
; qticks: 96

;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f100 0 2048 10 1

i01    1.00000   1.0000  1046.50226  25300 ;  C3 ch01 
; bar 1
i01    4.20833   1.0000  1174.65907  25300 ;  D3 ch01 
; tempo
t 0 100.0000 2.00 100.0000 2.00 80.0000 3.00 80.0000 3.00 90.0001 4.00 90.0001 4.00 99.9998 4.21 99.9998 4.21 120.0000 
; noteoff =     2   noteon  =     2   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =    13   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
