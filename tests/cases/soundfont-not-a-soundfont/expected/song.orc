ksmps = 10
nchnls = 2

; global volume
givol = 0.3


;--------------------------------------------
;      instrument for miditrack 1
;--------------------------------------------

	instr 1

; SoundFont >gm.sf2< is not a SoundFont (RIFF sfbk) file

	endin

