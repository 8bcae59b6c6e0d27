# The effective element of each named material, and theta for 50 MeV protons
# through 1 mg/cm2 of it: the columns Z (2), A (4) and theta (14).
for material in water air polyethylene polypropylene polystyrene PMMA PTFE \
    Mylar Kapton CH2 CD2 nylon-6 PVT Havar SS304 brass Al2O3 SiO2 Si3N4 LiF \
    P10 isobutane CF4 CsI NaI BGO G10 graphite 'amorphous carbon' diamond \
    Ti-6Al-4V helium 'Ar/CO2 70/30'; do
  printf 'p\t50 MeV\t%s\t1 mg/cm2\n' "$material"
done > materials.tsv
veltrano-batch --targets < materials.tsv | paste materials.tsv - |
  awk -F'\t' 'BEGIN { printf "%-16s %-20s %-20s %s\n", "material", "Z_eff", "A_eff", "theta/deg" }
              { printf "%-16s %-20s %-20s %s\n", $3, $6, $8, $18 }'
