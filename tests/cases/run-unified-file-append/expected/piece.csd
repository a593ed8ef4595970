<CsoundSynthesizer>
<CsOptions>
-d -W -o piece.wav
</CsOptions>
<CsInstruments>
; no orchestra: nameoforc is off
</CsInstruments>
<CsScore>
; first score
; end of score
e
; second score
i1 0 1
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
i01    0.00000   1.0000 ;  C3 ch01 
; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
</CsScore>
</CsoundSynthesizer>
