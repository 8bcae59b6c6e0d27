// Finds and loads the plugin that holds the window "Angular distribution".
//
// The plugin carries Qt Charts and Qt Svg with it, so the main window loads
// neither until the distribution is first asked for.
#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

class DistributionWindowFactory;

// The folders to look in, in order: the executable's own folder (the build
// tree) and the installed plugin folder, relative to the executable's.
// Never the current directory.
QStringList DistributionPluginFolders();

// The factory from the first of `folders` that holds a loadable plugin; it
// stays loaded for the rest of the program. Null, with the reason in `error`,
// when none does.
DistributionWindowFactory* LoadDistributionPlugin(const QStringList& folders, QString& error);

}  // namespace veltrano
