; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; time: 04/04 beat
; time: 24 clocks per quarter note
; time: 08 notated 32-nd notes in a MIDI quarter-note

;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
i01    0.00000   1.0000 ;  C3 ch01 
; no tempo event: the MIDI default tempo
t 0 120.0000

s


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
i02    0.00000   1.0000 ;  D3 ch01 
; tempo
t 0 100.0000 
s

; tempo
t 0 100.0000 
; conversion took 0 seconds

; end of score
e
