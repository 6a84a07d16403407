#pragma once

class QCoreApplication;

// Makes Qt's own texts (an edit field's context menu, standard buttons) Japanese
// like the rest of the window, whatever the system language. Returns whether
// Qt's Japanese translations were found.
bool InstallJapaneseQtTexts(QCoreApplication& application);
