#include "window/startup_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace veltrano {

namespace {

QtMessageHandler qtHandler = nullptr;
// The platform's first complaint is the cause ("could not connect to
// display :1"); the fatal message that follows only says that it failed.
// Qt may call the handler from any thread, so the complaint is kept under a
// lock.
std::mutex complaintLock;
std::string firstPlatformComplaint;

bool IsPlatformCategory(const char* category) {
  return category != nullptr && std::string_view(category).starts_with("qt.qpa");
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::string reason = message.toStdString();
    if (const auto end = reason.find('\n'); end != std::string::npos) reason.resize(end);
    {
      const std::lock_guard<std::mutex> hold(complaintLock);
      if (!firstPlatformComplaint.empty()) reason = firstPlatformComplaint + " (" + reason + ")";
    }
    ReportStartupFailure(reason);
  }
  if (IsPlatformCategory(context.category)) {
    const std::lock_guard<std::mutex> hold(complaintLock);
    if (firstPlatformComplaint.empty()) firstPlatformComplaint = message.toStdString();
  }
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
