printf '50\t28\t1\t58\t%s\t1\n' 0.05 0.08 0.1 0.3 1 3 10 30 100 > scan.tsv
veltrano-batch < scan.tsv | paste scan.tsv - | awk -F'\t' '
  BEGIN { print "t      b                    B                  xw                 theta/deg            messages" }
  { line = sprintf("%-6s %-20s %-18s %-18s %-20s %s", $5, $11, $12, $13, $14, $15)
    sub(/ +$/, "", line); print line }'
