# The angular distribution behind 1 mg/cm² of nickel, and behind a foil of
# thickness 0, whose calculation fails: the start of the first block and the
# whole second one.
printf '50\t28\t1\t58\t%s\t1\n' 1 0 | veltrano-batch --distribution > distribution.tsv
head -n 6 distribution.tsv
echo ...
tail -n 3 distribution.tsv
