; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; tempo
t 0 120.0000 
;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
i01    0.00000   1.0000 ;  C3 ch01 

; noteoff =     2   noteon  =     2   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     3   defs    =     0


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; conversion took 0 seconds

; end of score
e
