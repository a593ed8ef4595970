ksmps = 10
nchnls = 2

; global volume
givol = 0.3


;--------------------------------------------
;      instrument for miditrack 1
;--------------------------------------------

	instr 1

; SoundFont >nothere.sf2< not found, neither as named nor below SSDIR

	endin

