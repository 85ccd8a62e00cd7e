// Qt's own dialogs (message box buttons, file dialogs) in Russian, like the
// rest of the program, whatever the system's locale.
#pragma once

namespace zoreslov {

// Installs Qt's Russian translations (qtbase_ru from Qt's translations
// folder) into the running application. False when they are not installed.
bool InstallQtTranslations();

}  // namespace zoreslov
