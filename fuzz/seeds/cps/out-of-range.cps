; indexes outside the table, numbers that do not fit, lines without a frequency
  000  32.7
  -1  100.0
  128  200.0
  99999999999999999999  1.0
  45  1e39
  46  nan
  47
  48  -5.5 ; note
	60	1046.5
5a 3
