; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
i01    0.00000   1.0000  25300 100 ;  C4 ch01 
; tempo
t 0 120.0000 
;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = midinote
; p5 = midivelocity
; WAV sample instrument of track 1 needs parameter p_amplitude
; not specified in projectfile but set automatically by SCORGEN

i01    0.00000   1.0000  20240  80 ;  C3 ch01 

; noteoff =     2   noteon  =     2   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     3   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
