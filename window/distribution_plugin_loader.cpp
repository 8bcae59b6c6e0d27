#include "window/distribution_plugin_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "window/distribution_view.h"

namespace veltrano {

namespace {

// The plugin's file name, without the platform's suffix.
constexpr char kPluginBaseName[] = "angular-distribution";

}  // namespace

QStringList DistributionPluginFolders() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return {programFolder.absolutePath(),
          QDir::cleanPath(programFolder.absoluteFilePath(VELTRANO_PLUGIN_FOLDER_FROM_PROGRAM))};
}

DistributionWindowFactory* LoadDistributionPlugin(const QStringList& folders, QString& error) {
  QStringList reasons;
  for (const QString& folder : folders) {
    // An absolute path: QPluginLoader then looks nowhere else.
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(kPluginBaseName));
    QPluginLoader loader(path);
    if (!QFileInfo::exists(loader.fileName())) {
      reasons << QStringLiteral("%1: not found").arg(path);
      continue;
    }
    QObject* root = loader.instance();  // the loader's instance lives on
    auto* factory = qobject_cast<DistributionWindowFactory*>(root);
    if (factory != nullptr) return factory;
    reasons << (root == nullptr
                    ? loader.errorString()
                    : QStringLiteral("%1: not the distribution window").arg(loader.fileName()));
  }
  error = reasons.join(QLatin1Char('\n'));
  return nullptr;
}

}  // namespace veltrano
