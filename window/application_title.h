// The application title that captions the message box and the error box.
#pragma once

#include <QString>
#include <QStringView>

namespace veltrano {

// The executable's file name without its folder and without everything from
// its first "."; every character after the first is made lower case, the
// first is kept as it is ("/opt/VELTRANO.bin" -> "Veltrano").
QString ApplicationTitleFor(QStringView executablePath);

// The title of the running program.
QString ApplicationTitle();

}  // namespace veltrano
