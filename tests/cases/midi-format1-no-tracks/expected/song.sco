; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 480
; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
