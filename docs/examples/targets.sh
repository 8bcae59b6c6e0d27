# Projectile, energy, target and thickness by name (--targets): each line
# starts with the six inputs the form is given (T, Z, z, A, t, a), then the
# eight results and the messages, as the six-field batch prints them.
printf 'p\t50 MeV\tNi\t1 mg/cm2\n' > foils.tsv
printf 'alpha\t5 MeV/u\tMylar\t10 um\n' >> foils.tsv
printf 'alpha\t5 MeV/u\tMylar\t12 um\n' >> foils.tsv
printf '12C\t100 MeV/u\tC10H8O4 1.39 g/cm3\t6 um\n' >> foils.tsv
printf '# a comment line is copied through\n' >> foils.tsv
printf 'p\t50 MeV\tC10H8O4\t6 um\n' >> foils.tsv
veltrano-batch --targets < foils.tsv 2>&1
echo "exit status $?"
