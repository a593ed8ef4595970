; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; time: 04/04 beat
; time: 24 clocks per quarter note
; time: 08 notated 32-nd notes in a MIDI quarter-note
; tempo
t 0 120.0000 
;--------------------------------------------
;      miditrack 1     instrument 7
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = pch
i07    0.00000   1.0000  5.02 ;  C3 ch01 
; bar 1
i07    4.00000   1.0000  5.04 ;  D3 ch01 
; bar 2
i07    8.00000   1.0000  5.06 ;  E3 ch01 

;--------------------------------------------
;      miditrack 2     instrument 8
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = pch
; p5 = midinote
; p6 = midivelocity
i08    0.00000   0.2500  5.07  91  80 ;  G3 ch02 
; bar 1
i08    4.00000   0.2500  5.07  91  80 ;  G3 ch02 

;--------------------------------------------
;      miditrack 3     instrument 3
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = pch
; p5 = midinote
; p6 = midivelocity
; bar 2
i03    8.00000   1.0000  5.09  93 127 ;  A3 ch03 
; conversion took 0 seconds

; end of score
e
