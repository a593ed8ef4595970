; frequencies far outside the usual range, to test the number formats
60 1e30
61 0.000005
62 -440
63 999999999
64 123456.789
72 3.4e38
