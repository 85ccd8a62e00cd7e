// Qt's own dialogs (message box buttons, file dialogs) in Russian, like the
// rest of the program, whatever the system's locale.
#pragma once

namespace zoreslov {

// Makes Russian the default locale (file type names in the file dialogs
// come from it) and installs Qt's Russian translations (qtbase_ru from Qt's
// translations folder) over the program's own Russian for the few file
// dialog texts qtbase_ru lacks. False when qtbase_ru is not installed; the
// locale and the program's own texts are set even then.
bool InstallQtTranslations();

}  // namespace zoreslov
