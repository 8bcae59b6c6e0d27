#include "window/distribution/distribution_script.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <limits>

namespace veltrano {

namespace {

// A Python string literal of `text`: UTF-8 as it is, with the backslash,
// the quote and line breaks escaped.
QString PythonString(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'"', QStringLiteral("\\\""))
      .replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\r', QStringLiteral("\\r"));
  return u'"' + escaped + u'"';
}

// A number as Python and the table read it back: 15 digits, "." always.
QString PythonNumber(double value) {
  if (std::isnan(value)) return QStringLiteral("nan");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
  return QString::number(value, 'g', 15);
}

QString PythonMark(const char* label, double x, const char* style, const char* colour) {
  return QStringLiteral("    (%1, %2, \"%3\", \"%4\"),\n")
      .arg(PythonString(QString::fromUtf8(label)), PythonNumber(x), QString::fromLatin1(style),
           QString::fromLatin1(colour));
}

QString Table(const ScriptFigure& figure) {
  const DistributionCurves& curves = figure.curves;
  auto at = [](const QList<QPointF>& curve, qsizetype i) {
    return i < curve.size() ? curve[i].y() : std::numeric_limits<double>::quiet_NaN();
  };
  QString table = QStringLiteral("# %1\n").arg(figure.caption);
  table += QStringLiteral(
      "x\trelative_density\tmoliere_relative\tgaussian_relative\tsingle_scattering_relative\t"
      "share_within\tshare_beyond\n");
  for (qsizetype i = 0; i < curves.density.size(); ++i) {
    QStringList row{PythonNumber(curves.density[i].x()), PythonNumber(curves.density[i].y())};
    for (const QList<QPointF>* curve : {&curves.moliere, &curves.gaussian, &curves.singleScattering,
                                        &curves.shareWithin, &curves.shareBeyond})
      row << PythonNumber(at(*curve, i));
    table += row.join(u'\t') + u'\n';
  }
  return table;
}

QString Script(const ScriptFigure& figure, const QString& tableName) {
  const DistributionCurves& curves = figure.curves;
  QString marks;
  if (curves.formTheta) marks += PythonMark("form's θ", *curves.formTheta, "--", "#9e9e9e");
  if (curves.oneOverE) marks += PythonMark("1/e angle", *curves.oneOverE, ":", "#9c4dcc");
  if (figure.cone) marks += PythonMark("cone", *figure.cone, "-", "#00838f");
  for (double edge : figure.apertureEdges) marks += PythonMark("detector", edge, "--", "#8d6e63");
  QString script = QStringLiteral(R"py(#!/usr/bin/env python3
"""Redraws the angular distribution from the table beside this script.

    python3 %1 [FIGURE]    (FIGURE: .pdf, .png, .svg ...; by default this
                            script's name with .pdf)

Change the styles below to suit a journal.
"""
import csv
import math
import pathlib
import sys
import textwrap

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / %2
CAPTION = %3
X_TITLE = %4
DENSITY_TITLE = %5
LOWER = %6
# (column, legend, line style, colour, width)
CURVES = [
    ("relative_density", "distribution", "-", "#1f77b4", 1.8),
    ("moliere_relative", "Molière", "--", "#e0457b", 1.2),
    ("gaussian_relative", "Gaussian", "-.", "#d06f00", 1.2),
    ("single_scattering_relative", "Rutherford tail", (0, (4, 1.5, 1, 1.5, 1, 1.5)), "#2e8b57", 1.2),
]
# (legend, x, line style, colour): vertical lines across both plots
MARKS = [
%7]


def read_table(path):
    with open(path, newline="", encoding="utf-8") as table:
        lines = (line for line in table if not line.startswith("#"))
        rows = list(csv.DictReader(lines, delimiter="\t"))
    return {name: [float(row[name]) for row in rows] for name in rows[0]}


def positive(values):
    """Where a logarithmic axis can show a value; gaps elsewhere."""
    return [v if v > 0 and math.isfinite(v) else math.nan for v in values]


def main():
    table = read_table(TABLE)
    x = table["x"]
    figure, (upper, lower) = plt.subplots(
        2, 1, sharex=True, figsize=(6.3, 6.6), gridspec_kw={"height_ratios": [3, 2]},
        constrained_layout=True)
    for column, label, style, colour, width in CURVES:
        y = positive(table[column])
        if any(not math.isnan(v) for v in y):
            upper.plot(x, y, linestyle=style, color=colour, linewidth=width, label=label)
    upper.set_yscale("log")
    smallest = min(v for v in positive(table["relative_density"]) if not math.isnan(v))
    upper.set_ylim(10 ** math.floor(math.log10(smallest)), 2)
    upper.set_ylabel("f / f(0)")
    upper.set_title(DENSITY_TITLE, fontsize="medium")
    if LOWER == "share beyond":
        y = positive(table["share_beyond"])
        lower.plot(x, y, color="#1f77b4", linewidth=1.8)
        lower.set_yscale("log")
        lower.set_ylim(10 ** math.floor(math.log10(min(v for v in y if not math.isnan(v)))), 2)
    else:
        lower.plot(x, table["share_within"], color="#1f77b4", linewidth=1.8)
        lower.set_ylim(0, 1)
    lower.set_ylabel(LOWER)
    lower.set_xlabel(X_TITLE)
    lower.set_xlim(0, x[-1])
    labelled = set()
    for label, at, style, colour in MARKS:
        for axes in (upper, lower):
            axes.axvline(at, linestyle=style, color=colour, linewidth=1.2,
                         label=None if label in labelled or axes is lower else label)
        labelled.add(label)
    upper.legend(loc="upper right", fontsize="small")
    for axes in (upper, lower):
        axes.grid(True, which="major", alpha=0.4)
    figure.supxlabel(textwrap.fill(CAPTION, 100), fontsize="small")
    out = sys.argv[1] if len(sys.argv) > 1 else str(HERE / (pathlib.Path(__file__).stem + ".pdf"))
    figure.savefig(out, dpi=300)


if __name__ == "__main__":
    main()
)py");
  return script.arg(QFileInfo(tableName).fileName(), PythonString(tableName),
                    PythonString(figure.caption), PythonString(curves.xTitle),
                    PythonString(curves.densityTitle),
                    PythonString(figure.shareBeyond ? QStringLiteral("share beyond")
                                                    : QStringLiteral("share within")),
                    marks);
}

QString Save(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray bytes = text.toUtf8();
  if (file.write(bytes) != bytes.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace

QString ScriptTablePath(const QString& scriptPath) {
  const QFileInfo script(scriptPath);
  const QString table = script.dir().filePath(script.completeBaseName() + QStringLiteral(".tsv"));
  return table == scriptPath
             ? script.dir().filePath(script.completeBaseName() + QStringLiteral("-curves.tsv"))
             : table;
}

QString WritePythonScript(const ScriptFigure& figure, const QString& scriptPath) {
  const QString tablePath = ScriptTablePath(scriptPath);
  if (QString failure = Save(tablePath, Table(figure)); !failure.isEmpty())
    return tablePath + QStringLiteral(": ") + failure;
  return Save(scriptPath, Script(figure, QFileInfo(tablePath).fileName()));
}

}  // namespace veltrano
