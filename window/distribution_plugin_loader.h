// Finds and loads the plugin that holds the window "Angular distribution".
//
// The plugin carries Qt Charts and Qt Svg with it, so the main window loads
// neither until the distribution is first asked for.
#pragma once

#include <QString>

namespace veltrano {

class DistributionWindowFactory;

// The one folder the plugin lives in: lib/veltrano/plugins (or the
// installation's library folder) relative to the executable's own folder,
// in the build tree as in the installation. Never the current directory.
QString DistributionPluginFolder();

// The factory of the plugin in `folder`; it stays loaded for the rest of the
// program. Null, with a reason a user can act on in `error`, when there is
// no plugin there, when it is not the distribution window's, or when it was
// built for another version of the program: such a plugin is refused by the
// interface id in its metadata, before any of its code is loaded.
DistributionWindowFactory* LoadDistributionPlugin(const QString& folder, QString& error);

}  // namespace veltrano
