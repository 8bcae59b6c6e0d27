"""The batch program as the reference the module is checked against: it runs
veltrano-batch (path in the environment variable VELTRANO_BATCH) on lines of
six texts and reads back what it prints."""

import os
import subprocess

# The two separator settings every comparison runs in: the C locale's, and a
# decimal comma with "." grouping (where a residual of 1000 or more does not
# read back in the solver).
SEPARATORS = [(".", ""), (",", ".")]


def _run(lines, decimal, group, *options):
    text = "".join("\t".join(fields) + "\n" for fields in lines)
    completed = subprocess.run(
        [os.environ["VELTRANO_BATCH"], "--decimal-separator", decimal,
         "--group-separator=" + group, *options],
        input=text.encode(), stdout=subprocess.PIPE, check=True,
        env={"LC_ALL": "C", "PATH": os.environ.get("PATH", "")})
    return completed.stdout.decode()


def batch_lines(lines, decimal, group):
    """For each line: the eight result texts and the messages field."""
    printed = _run(lines, decimal, group).split("\n")[:-1]
    assert len(printed) == len(lines)
    results = []
    for line in printed:
        fields = line.split("\t")
        assert len(fields) == 9, line
        results.append((fields[:8], fields[8]))
    return results


def batch_distribution_blocks(lines, decimal, group):
    """For each line: its "# line N: ..." text (after the block's "# format 2"
    line) after the colon, the header's
    column names, and the rows as lists of printed numbers."""
    blocks = []
    for block in _run(lines, decimal, group, "--distribution").split("\n\n\n"):
        block_lines = block.rstrip("\n").split("\n")
        assert block_lines[0] == "# format 2", block_lines[0]
        first = block_lines[1].split(": ", 1)[1]
        header = block_lines[2].split("\t") if len(block_lines) > 2 else []
        rows = [row.split("\t") for row in block_lines[3:]]
        blocks.append((first, header, rows))
    assert len(blocks) == len(lines)
    return blocks
