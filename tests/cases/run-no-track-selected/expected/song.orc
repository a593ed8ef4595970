sr = 44100
kr = 4410
ksmps = 10
nchnls = 2

; global volume
givol = 0.3

