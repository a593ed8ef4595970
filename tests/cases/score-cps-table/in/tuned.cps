; a tuning with two entries changed, written on DOS
 36 261.625565301 ; C, read in single precision
	45   442 ; A
200 1.0 ; outside the table: skipped
 46 not-a-number ; takes the last frequency read
