# Thicknesses that put b just above 1, below 1 by less than 1.05e-7 (twice),
# and below 1 by more: only the last fails.
printf '50\t28\t1\t58\t%s\t1\n' 0.0755 0.0754786 0.075478598 0.07547859 |
  veltrano-batch | cut -f5-
