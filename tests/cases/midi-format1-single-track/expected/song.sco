; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96

; simple sine function
f100 0 2048 10 1

; trackname: Solo
i01    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 
; no tempo event: the MIDI default tempo
t 0 120.0000
