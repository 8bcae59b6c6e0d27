# A stack of layers (--stack): 15.7 MeV electrons through a Ti-6Al-4V exit
# window (given by its mass shares and density), 2 cm of air, a gold foil
# and Mylar to a detector of 5 mm radius 1 m behind; then protons that stop
# in the second layer.
printf 'e-\t15.7 MeV\tTi 0.9 Al 0.06 V 0.04 4.43 g/cm3 41.2 um\tair 1 atm 2 cm\tAu 16.2 um\tMylar 112.7 um\tdetector 1 m 5 mm\n' > stacks.tsv
printf 'p\t10 MeV\tMylar 10 um\tgap 5 cm\tAl 1 g/cm2\tAu 1 um\n' >> stacks.tsv
veltrano-batch --stack < stacks.tsv 2>&1
echo "exit status $?"
