# T (MeV), z and a = rest energy / 938.279 MeV for p, d, 3He, 4He, 12C, 16O
# at 10 MeV per nucleon, each through 1 mg/cm2 of gold (Z = 79, A = 197).
printf '%s\t79\t%s\t197\t1\t%s\n' \
  10 1 1  20 1 1.998991  30 2 2.993131  40 2 3.972569 \
  120 6 11.909937  160 8 15.874988 > ions.tsv
veltrano-batch < ions.tsv | paste ions.tsv - |
  awk -F'\t' 'BEGIN { printf "%-4s %-2s %-10s %-20s %-18s %-18s %s\n", "T", "z", "a", "beta^2", "b", "B", "theta/deg" }
              { printf "%-4s %-2s %-10s %-20s %-18s %-18s %s\n", $1, $3, $6, $7, $11, $12, $14 }'
