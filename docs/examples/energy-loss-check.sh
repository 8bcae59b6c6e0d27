# Stopping powers (MeV cm2/g) and CSDA ranges (g/cm2) against the published
# tables: protons in liquid water, aluminium, silicon and copper, and α in
# aluminium (ICRU Report 49, as NIST's PSTAR and ASTAR tabulate it),
# electrons in liquid water, Mylar, aluminium, argon and californium (ICRU
# Report 37, as NIST's ESTAR tabulates it), and the minimum
# ionisation of muons (the PDG's table of atomic and nuclear properties; the
# least stopping power over T = 150 ... 500 MeV), and the muon critical
# energy, where the radiative loss overtakes the ionisation, against the
# PDG's fit to Groom, Mokhov and Striganov's tables for solids,
# E = 5700 GeV / (Z + 1.47)^0.838 (total energy, GeV); last, muons in
# polyethylene from 1 GeV to 100 TeV against Groom, Mokhov and Striganov's
# own table (its density effect is that of 0.89 g/cm3), and ions'
# electronic stopping against ICRU Report 73 (for water its 2009 revision).
cat > published.tsv <<'TABLE'
p	0.08 MeV	water	total	826.0	ICRU 49
p	1 MeV	water	total	260.8	ICRU 49
p	10 MeV	water	total	45.64	ICRU 49
p	78 MeV	water	total	8.791	ICRU 49
p	1000 MeV	water	total	2.211	ICRU 49
p	10 MeV	water	range	0.1230	ICRU 49
p	100 MeV	water	range	7.718	ICRU 49
p	200 MeV	water	range	25.96	ICRU 49
p	0.01 MeV	Al	total	296.6	ICRU 49
p	0.055 MeV	Al	total	476.6	ICRU 49
p	0.2 MeV	Al	total	371.5	ICRU 49
p	1 MeV	Al	total	172.0	ICRU 49
p	0.1 MeV	Si	total	505.3	ICRU 49
p	0.1 MeV	Cu	total	209.3	ICRU 49
alpha	5 MeV	Al	range	0.0059	ICRU 49
e-	0.01 MeV	water	electronic	22.56	ESTAR
e-	0.1 MeV	water	electronic	4.115	ESTAR
e-	1 MeV	water	electronic	1.849	ESTAR
e-	10 MeV	water	electronic	1.968	ESTAR
e-	1 MeV	water	radiative	0.01280	ESTAR
e-	10 MeV	water	radiative	0.1814	ESTAR
e-	100 MeV	water	radiative	2.434	ESTAR
e-	0.01 MeV	Mylar	radiative	0.003431	ESTAR
e-	1000 MeV	Mylar	radiative	24.19	ESTAR
e-	0.01 MeV	Al	radiative	0.006559	ESTAR
e-	1 MeV	Al	radiative	0.02119	ESTAR
e-	100 MeV	Al	radiative	3.714	ESTAR
e-	0.1 MeV	Ar	radiative	0.01000	ESTAR
e-	10 MeV	Ar	radiative	0.3595	ESTAR
e-	0.01 MeV	Cf	radiative	0.02175	ESTAR
TABLE
cut -f1-3 published.tsv | sed 's/$/\t1 ug\/cm2/' | veltrano-batch --energy-loss |
  tail -n +2 | paste published.tsv - |
  awk -F'\t' 'BEGIN { printf "%-5s %-9s %-6s %-10s %-10s %-10s %s\n", "", "energy", "target", "quantity", "published", "computed", "deviation" }
              { column = $4 == "total" ? 16 : $4 == "electronic" ? 17 : $4 == "radiative" ? 19 : 20
                printf "%-5s %-9s %-6s %-10s %-10s %-10s %+.2f %%  (%s)\n", $1, $2, $3, $4, $5, $column, 100 * ($column / $5 - 1), $6 }'
for target in water:1.992 air:1.815 Al:1.615 Si:1.664 Fe:1.451 Cu:1.403 Pb:1.122; do
  for T in $(seq 150 1 500); do printf 'mu-\t%s MeV\t%s\t1 ug/cm2\n' "$T" "${target%%:*}"; done |
    veltrano-batch --energy-loss | tail -n +2 |
    awk -F'\t' -v pdg="${target##*:}" -v name="${target%%:*}" '
      NR == 1 || $11 < least { least = $11; at = $5 }
      END { printf "mu- min         %-6s %-10s %-10s %-10s %+.2f %%  (PDG, at T = %s MeV)\n", name, "minimum", pdg, least, 100 * (least / pdg - 1), at }'
done
for target in Al:13 Si:14 Fe:26 Cu:29 Pb:82 U:92; do
  awk -v t="${target%%:*}" 'BEGIN { for (i = 0; i <= 400; i++) printf "mu-\t%.6g MeV\t%s\t1 ug/cm2\n", 3e4 * 100 ^ (i / 400), t }' |
    veltrano-batch --energy-loss | tail -n +2 |
    awk -F'\t' -v Z="${target##*:}" -v name="${target%%:*}" '
      !done && $13 >= $11 { f = (d0) / (d0 - ($13 - $11)); E = exp(log(T0) + f * (log($5) - log(T0))) + 105.6583755
                            fit = 5700e3 / (Z + 1.47) ^ 0.838; done = 1
                            printf "mu-   critical  %-6s %-10s %-10.1f %-10.1f %+.2f %%  (PDG fit, GeV)\n", name, "E_muc", fit / 1e3, E / 1e3, 100 * (E / fit - 1) }
      { d0 = $13 - $11; T0 = $5 }'
done
cat > groom.tsv <<'TABLE'
1 GeV	2.191	451.2
10 GeV	2.584	4119
100 GeV	3.065	3.544e4
1 TeV	5.584	2.487e5
10 TeV	30.902	8.607e5
100 TeV	295.995	1.634e6
TABLE
cut -f1 groom.tsv | sed 's/^/mu-\t/; s/$/\tpolyethylene 0.89 g\/cm3\t1 ug\/cm2/' |
  veltrano-batch --energy-loss | tail -n +2 | paste groom.tsv - |
  awk -F'\t' '{ printf "%-5s %-9s %-6s %-10s %-10s %-10s %+.2f %%  (Groom et al.)\n", "mu-", $1, "PE", "total", $2, $13, 100 * ($13 / $2 - 1)
                printf "%-5s %-9s %-6s %-10s %-10s %-10s %+.2f %%  (Groom et al.)\n", "mu-", $1, "PE", "range", $3, $17, 100 * ($17 / $3 - 1) }'
cat > icru73.tsv <<'TABLE'
12C	0.025 MeV/u	Al	2284	ICRU 73
12C	0.1 MeV/u	Al	4332	ICRU 73
12C	1 MeV/u	Al	4608	ICRU 73
40Ar	0.025 MeV/u	Pb	1554	ICRU 73
40Ar	0.1 MeV/u	Pb	3265	ICRU 73
40Ar	1 MeV/u	Pb	6901	ICRU 73
12C	0.1 MeV/u	water	7387.2	ICRU 73, 2009
12C	10 MeV/u	water	1630.2	ICRU 73, 2009
12C	300 MeV/u	water	126.24	ICRU 73, 2009
TABLE
cut -f1-3 icru73.tsv | sed 's/$/\t1 ug\/cm2/' | veltrano-batch --energy-loss | tail -n +2 |
  paste icru73.tsv - |
  awk -F'\t' '{ printf "%-5s %-11s %-5s %-10s %-10s %-10s %+.2f %%  (%s)\n", $1, $2, $3, "electronic", $4, $16, 100 * ($16 / $4 - 1), $5 }'
