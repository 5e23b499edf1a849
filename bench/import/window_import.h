// One import through the main window, as the user runs it: a Qt application on the platform the
// environment names (offscreen without a display), the window shown, Start clicked, the engine's
// yields handed to the window system. The boxes at the end are answered without being shown (No
// to another file), so the run measures the import and its repainting alone.
#pragma once

#include <string>

#include "headless_import.h"

namespace importfixtures {

// Runs the import of `import.file` (IIF or Peachtree CSV) through frmImport in this process.
HeadlessResult RunWindowImport(const HeadlessImport& import);

}  // namespace importfixtures
