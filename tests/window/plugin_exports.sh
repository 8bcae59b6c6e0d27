#!/bin/sh
# The plugin of the window "Angular distribution" keeps its copy of the
# calculation and of the window to itself: no symbol of the project's is in
# its dynamic symbol table, where the program's copy could stand in for it.
#
# usage: plugin_exports.sh PLUGIN.so
set -eu
plugin=$1
symbols=$(nm -D --defined-only "$plugin")
echo "$symbols" | grep -q ' qt_plugin_instance$' || {
  echo "$plugin: Qt's plugin entry point is not exported"
  exit 1
}
ours=$(echo "$symbols" | grep 'veltrano' || true)
if [ -n "$ours" ]; then
  echo "$plugin exports the project's symbols:"
  echo "$ours" | head -n 20
  exit 1
fi
echo "$plugin exports $(echo "$symbols" | wc -l) symbols, none of the project's"
