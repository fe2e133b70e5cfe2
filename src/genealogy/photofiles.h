#pragma once

#include "genealogy/outcome.h"

#include <QString>

namespace tessaly::genealogy {

// Person photos are JPG or BMP files.
bool isPhotoFile(const QString& fileName);
// The file dialog's filter and title.
QString photoFileFilter();
QString photoDialogTitle(const QString& name);
// A photo chosen before a name was entered.
Outcome photoNeedsName();
// Balloons at the pointer for a dropped file: a photo while nobody is being
// added or edited, and a file of another type.
QString photoOnlyWhileEditingBalloon();
QString photoTypeBalloon();

} // namespace tessaly::genealogy
