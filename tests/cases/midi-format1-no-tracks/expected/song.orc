ksmps = 10
nchnls = 2

; global volume
givol = 0.3

