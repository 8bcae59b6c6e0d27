#include "window/startup_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace veltrano {

namespace {

QtMessageHandler qtHandler = nullptr;

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) ReportStartupFailure(message.toStdString());
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

}  // namespace

void InstallStartupFailureHandler() { qtHandler = qInstallMessageHandler(HandleQtMessage); }

void ReportStartupFailure(std::string_view reason) {
  std::string line = "Application Error: ";
  line += reason;
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Nothing of the half-built application may run its destructors now.
  std::_Exit(1);
}

}  // namespace veltrano
