G1 X5 E0.1 ;Zone
