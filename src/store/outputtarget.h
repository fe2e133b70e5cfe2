#pragma once

#include <QString>

namespace tessaly {

// Why a file may not be written as an export, a template or a report: it is a
// database of ours (the one open here, any other, a backup), or the log or
// shared memory beside one. Writing there would replace a family's records
// with a sheet. Empty when the path may be written.
QString outputTargetProblem(const QString& path);

// The same check for a file about to be read as a sheet or a document: the
// database open here must not be opened from outside the engine.
QString inputSourceProblem(const QString& path);

} // namespace tessaly
