; a score without an end
i1 0 1
