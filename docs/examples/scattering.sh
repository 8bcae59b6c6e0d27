# The Molière–Bethe model beside the form (--scattering): Hanson's gold foil,
# Gottschalk's thickest aluminium, a uranium beam with and without a stated
# charge, and slow alphas in Havar.
printf 'e-\t15.7 MeV\tAu\t18.66 mg/cm2\n' > foils.tsv
printf 'p\t158.6 MeV\tAl\t20.14 g/cm2\n' >> foils.tsv
printf '238U\t11.4 MeV/u\tC\t100 ug/cm2\n' >> foils.tsv
printf '238U 73+\t11.4 MeV/u\tC\t100 ug/cm2\n' >> foils.tsv
printf 'alpha\t5 MeV\tHavar\t1 um\n' >> foils.tsv
veltrano-batch --scattering < foils.tsv 2>&1
echo "exit status $?"
