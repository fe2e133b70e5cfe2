#pragma once

class QCoreApplication;

namespace tessaly {

// Makes everything Qt draws itself (standard buttons, file, print, font and
// colour dialogs, calendar pop-ups) Chinese, whatever the system locale: the
// program's own texts are Chinese, and a mix of both reads as unfinished.
// Loads Qt's own zh_CN catalogues; false when none was found (the program
// still runs, with Qt's English texts).
bool installChineseTranslations(QCoreApplication& app);

} // namespace tessaly
