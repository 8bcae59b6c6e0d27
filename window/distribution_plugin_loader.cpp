#include "window/distribution_plugin_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include "window/distribution_view.h"

namespace veltrano {

namespace {

// The plugin's file name, without the platform's suffix.
constexpr char kPluginBaseName[] = "angular-distribution";

// The version an interface id of this plugin names ("1.0.0" of
// ".../1.0.0+3f2a..."), or a null string when the id is not this
// interface's at all.
QString VersionInInterfaceId(const QString& iid) {
  const QString prefix = QStringLiteral(VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID_PREFIX);
  return iid.startsWith(prefix) ? iid.mid(prefix.size()).section(QLatin1Char('+'), 0, 0)
                                : QString();
}

}  // namespace

QString DistributionPluginFolder() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return QDir::cleanPath(programFolder.absoluteFilePath(VELTRANO_PLUGIN_FOLDER_FROM_PROGRAM));
}

DistributionWindowFactory* LoadDistributionPlugin(const QString& folder, QString& error) {
  // An absolute path: QPluginLoader then looks nowhere else.
  QPluginLoader loader(QDir(folder).absoluteFilePath(QString::fromLatin1(kPluginBaseName)));
  const QString file = loader.fileName();
  if (!QFileInfo::exists(file)) {
    error = QStringLiteral("There is no %1 in %2. Reinstall Veltrano.")
                .arg(QString::fromLatin1(kPluginBaseName), QDir::toNativeSeparators(folder));
    return nullptr;
  }
  // The metadata is read from the file without loading it.
  const QString expected = QStringLiteral(VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID);
  const QString iid = loader.metaData().value(QStringLiteral("IID")).toString();
  if (iid != expected) {
    const QString version = VersionInInterfaceId(iid);
    if (!version.isNull() && version == VersionInInterfaceId(expected))
      error = QStringLiteral(
                  "%1 is from another build of Veltrano %2, whose plugin interface differs: "
                  "install the two from the same build.")
                  .arg(QDir::toNativeSeparators(file), version);
    else if (!version.isNull())
      error = QStringLiteral(
                  "%1 is from Veltrano %2, and this is Veltrano %3: "
                  "install the two from the same build.")
                  .arg(QDir::toNativeSeparators(file), version, VersionInInterfaceId(expected));
    else if (iid.isEmpty())
      error = QStringLiteral("%1 is not a plugin: %2")
                  .arg(QDir::toNativeSeparators(file), loader.errorString());
    else
      error = QStringLiteral(
                  "%1 is not the plugin of the window \"Angular distribution\" "
                  "(its interface is %2).")
                  .arg(QDir::toNativeSeparators(file), iid);
    return nullptr;
  }
  QObject* root = loader.instance();  // the loader's instance lives on
  auto* factory = qobject_cast<DistributionWindowFactory*>(root);
  if (factory == nullptr)
    error = QStringLiteral("%1 could not be loaded: %2")
                .arg(QDir::toNativeSeparators(file), loader.errorString());
  return factory;
}

}  // namespace veltrano
