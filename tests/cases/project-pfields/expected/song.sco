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
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = pch
; p5 = midinote
; p6 = midivelocity
; p7 = amplitude
; p8 = dB
; p9 = eff1
; p10 = eff2
i01    0.00000   1.0000  5.00  84 100  12500  -6      0.5        2 ;  C3 ch01 
; bar 1
i01    4.00000   1.0000  5.02  86 100  12500  -6      0.5        2 ;  D3 ch01 
; bar 2
i01    8.00000   1.0000  5.04  88 100  12500  -6      0.5        2 ;  E3 ch01 

;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = midivelocity
; p5 = midinote
i02    0.00000   0.5000  80 103 ;  G3 ch02 
; bar 1
i02    4.00000   0.5000  80 103 ;  G3 ch02 

;--------------------------------------------
; Horn     miditrack 3     instrument 9
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = midinote
; p5 = dB
; p6 = midivelocity
; p7 = amplitude
; p8 = dB
; p9 = eff1
; p10 = eff2
; bar 2
i09    8.25000   1.5000  69 -20 127  15875 -20      0.5        2 ;  A3 ch03 
; conversion took 0 seconds

; end of score
e
