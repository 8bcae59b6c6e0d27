# The energy a beam loses in a foil (--energy-loss), one column per row: the
# α stop inside the aluminium, the protons leave the water with 56 MeV.
printf 'alpha\t5 MeV\tAl\t1 mm\n' > foils.tsv
printf 'p\t100 MeV\twater\t5 g/cm2\n' >> foils.tsv
veltrano-batch --energy-loss < foils.tsv |
  awk -F'\t' 'NR == 1 { n = split(substr($0, 3), name, "\t"); next }
              { for (i = 1; i <= n; i++) printf "%-30s %s\n", name[i], $i; print "" }'
# The same foils in --targets: the form's numbers, and the guard's notes.
veltrano-batch --targets < foils.tsv 2>&1 >/dev/null
