; a user's own tuning, left alone
  045  432.0
