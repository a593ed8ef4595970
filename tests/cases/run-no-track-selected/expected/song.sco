; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; midifiles with format 0 often have no TIME event
; so bar comments are set to the worlds default of 4/4
; qticks: 96
; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
